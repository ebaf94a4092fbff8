<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>ConsoleQueriesPage</name>
    <message>
        <source>adcprint=1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays automatically every 2 second value of:
VIN, PT1000, INP1A, INP2A, INP3A, DTHT, DTHH
To get the actual result of VIN voltage divide by 100, and to obtain actual value of the PT1000 and DHT divide by 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>adcprint=2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays value of analog inputs directly from 12 bit converter without any conversion
Values may vary in range from 0..4096 depending on measured value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>adcprint=3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays values of DS18B20 sensors
To get actual result divide displayed value by 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>acdprint=0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable automatic display of adcprint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows authorization code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows device name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uptime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>httpsend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends entered url with GET request to the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>httpurl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets url as GET request to the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>httpver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows http client settings: version 1.1 or 1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>httpautosend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows repeating time for  automatically send httpsend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows hardware and software version of device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays list of commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dthtread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads temperature of DHT sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dthhread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads humidity of DHT sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ptread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads value of PT1000 sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dsread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads value from 8th DS18B20 sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gprsapn?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays configuration settings of GPRS conenction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays signal strength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pin?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inp4con?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows if impulse counting on INP4D is enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inp4count?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads counted inpulse on INP4D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>confirm?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays settings of SMS confirmation after commands:
reboot, on, off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>acnumber?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays number of active phone numbers for SMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vinread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads VIN voltage value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vinset?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows VIN voltage value at which, if exceeded or decrease to be sent SMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vinhis?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays hysteresis value for VIN message settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>settingsreset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set 1 cause reset to default after reboot, entering 0 keeps current settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inp1aread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads value of INP1A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inp2aread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads value of INP2A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inp3aread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads value of INP3A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>monitoron?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checks which inputs are enable for monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upinpd?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Determine INPD inputs active by high state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inpd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads INPD inputs states</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>outs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads actual outputs state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads reboot time  command delay</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ControlPanelPage</name>
    <message>
        <source>reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay t=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[s]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do width delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start couting pulses on INP4D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset INP4D counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember output states after reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t remember output states after reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished">Wartość</translation>
    </message>
    <message>
        <source>Vin (ADC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PT1000 (ADC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP1A (ADC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP2A (ADC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP3A (ADC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PT100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP1A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP2A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP3A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DTH t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DTH w</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DS1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DS2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DS3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DS4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DS5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DS6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DS7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DS8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP1D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP2D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP4D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventsConfigPage</name>
    <message>
        <source>Set VINset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set VINhis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start monitoring VIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop monitoring VIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>desanalog- content of notification from analog inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 - Vin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of message if: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rises above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>falls below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>desinpd – content of notification from logic inputs: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP1D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP2D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INP4D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content of mess if state change: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upinpd/downinpd- active by high state: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>monitor on- logical inputs monitoring: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormLicencje</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool for configuring Pelmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PelmoraTools developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://example.org/pelmoratools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pelmoratools@example.org</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormProgram</name>
    <message>
        <source>PelmoraTools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter COM port number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPEN/CLOSE COM port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator code&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GSM Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLEAR MEMO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MemoInpRead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Szukaj Com</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Połącz COM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralSettingsPage</name>
    <message>
        <source>Change autorization code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change device name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set HTTP protocol in version 1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set HTTP protocol in version 1.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HttpUrl:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>httpautosend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RESET to default after reboot counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t RESET to default after reboot counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to UPGRADE mode – necessary Tarvik_upgrade.exe software</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GsmSettingsPage</name>
    <message>
        <source>Set SIM card PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable confirmation SMS after commands: reboot, on, off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable confirmation SMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPRS start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts GPRS connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPRS stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops GPRS connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPRS connecting configuration: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set GPRS parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NumberSettingsPage</name>
    <message>
        <source>Telephone numbers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set how many numbers from lists receive SMS </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set response to incoming call: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay t=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[s]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBackgroundSave</name>
    <message>
        <source>Could not save %1 to %2</source>
        <extracomment>%1 names what is saved (&quot;the console&quot;, &quot;the trends&quot;; in Polish in the genitive), %2 is the file</extracomment>
        <translation>Nie udało się zapisać %1 do pliku %2</translation>
    </message>
    <message>
        <source>Saving to %1</source>
        <translation>Zapisywanie do %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>TConsoleMemo</name>
    <message>
        <source>The selection is too large to copy: %1 MiB, at most %2 MiB.
Save the console to a file instead (Memo, Save).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDeviceWindow</name>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Urządzenie</translation>
    </message>
    <message>
        <source>read at %1</source>
        <translation>odczytano %1</translation>
    </message>
    <message>
        <source>not read yet</source>
        <translation>jeszcze nie odczytano</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Urządzenie</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Ustawienie</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Klucz</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
    <message>
        <source>&amp;Read again</source>
        <translation>&amp;Odczytaj ponownie</translation>
    </message>
    <message>
        <source>Asks the device for its settings and telephone numbers.</source>
        <translation>Odczytuje z urządzenia ustawienia i numery telefonów.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>Ustawienia: %1</translation>
    </message>
    <message>
        <source>Response to a call: %1</source>
        <translation>Reakcja na połączenie: %1</translation>
    </message>
    <message>
        <source>Telephone numbers: %1</source>
        <translation>Numery telefonów: %1</translation>
    </message>
</context>
<context>
    <name>TFormProgram</name>
    <message>
        <source>%1
Nothing was sent. Shorten it and try again.</source>
        <translation>%1
Nic nie wysłano. Skróć tekst i spróbuj ponownie.</translation>
    </message>
    <message>
        <source>%1
Nothing was sent. Correct it and try again.</source>
        <translation>%1
Nic nie wysłano. Popraw wartość i spróbuj ponownie.</translation>
    </message>
    <message>
        <source>OUTPUT&apos;s:</source>
        <translation>WYJŚCIA:</translation>
    </message>
    <message>
        <source>OUT: %1 , %2 , %3 ,%4 , %5</source>
        <translation>WYJŚCIA: %1 , %2 , %3 ,%4 , %5</translation>
    </message>
    <message>
        <source>INPUTS:</source>
        <translation>WEJŚCIA:</translation>
    </message>
    <message>
        <source>INPUTS: %1 , %2 , %3 ,%4</source>
        <translation>WEJŚCIA: %1 , %2 , %3 ,%4</translation>
    </message>
    <message>
        <source>Connection status: NOT CONNECT</source>
        <translation>Stan połączenia: ROZŁĄCZONO</translation>
    </message>
    <message>
        <source>Connection status: CONNECTED</source>
        <translation>Stan połączenia: POŁĄCZONO</translation>
    </message>
    <message>
        <source>Login status:</source>
        <translation>Stan logowania:</translation>
    </message>
    <message>
        <source>Login status: WAITING…</source>
        <translation>Stan logowania: OCZEKIWANIE…</translation>
    </message>
    <message>
        <source>Sends authorization code to device</source>
        <translation>Wysyła kod dostępu do urządzenia</translation>
    </message>
    <message>
        <source>Everything the device sends. Select and copy with the mouse or Ctrl+C.</source>
        <translation>Wszystko, co wysyła urządzenie. Zaznacz myszą i skopiuj lub naciśnij Ctrl+C.</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Język</translation>
    </message>
    <message>
        <source>The new language is used from the next start of PelmoraTools.</source>
        <translation>Nowy język będzie używany od następnego uruchomienia programu PelmoraTools.</translation>
    </message>
    <message>
        <source>n/a</source>
        <comment>no reading</comment>
        <translation>b.d.</translation>
    </message>
    <message>
        <source>Line breaks cannot be used here: the device takes this text as one line. The line break was left out.</source>
        <translation>Tu nie można łamać wierszy: urządzenie przyjmuje ten tekst jako jeden wiersz. Znak nowego wiersza pominięto.</translation>
    </message>
    <message>
        <source>Edited, not sent: the device&apos;s settings do not replace this until you send it.</source>
        <translation>Zmieniono, nie wysłano: ustawienia z urządzenia nie zastąpią tej wartości, dopóki jej nie wyślesz.</translation>
    </message>
</context>
<context>
    <name>TProfileWindow</name>
    <message>
        <source>Device profiles (*.json);;All files (*)</source>
        <translation>Profile urządzenia (*.json);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Its answer, if any, is in the console.</source>
        <translation>Odpowiedź urządzenia, jeśli nadeszła, jest w konsoli.</translation>
    </message>
    <message>
        <source>The port is closed.</source>
        <translation>Port jest zamknięty.</translation>
    </message>
    <message>
        <source>Waiting for the device&apos;s settings…</source>
        <translation>Oczekiwanie na ustawienia urządzenia…</translation>
    </message>
    <message>
        <source>The device&apos;s settings did not come within %1 seconds.</source>
        <translation>Ustawienia urządzenia nie nadeszły w ciągu %1 s.</translation>
    </message>
    <message>
        <source>Waiting for the device&apos;s telephone numbers…</source>
        <translation>Oczekiwanie na numery telefonów z urządzenia…</translation>
    </message>
    <message>
        <source>The device&apos;s telephone numbers did not come within %1 seconds.</source>
        <translation>Numery telefonów z urządzenia nie nadeszły w ciągu %1 s.</translation>
    </message>
    <message>
        <source>Save device profile</source>
        <translation>Zapisz profil urządzenia</translation>
    </message>
    <message>
        <source>Could not write %1</source>
        <translation>Nie udało się zapisać pliku %1</translation>
    </message>
    <message>
        <source>%1
Nothing was saved.</source>
        <translation>%1
Nic nie zapisano.</translation>
    </message>
    <message>
        <source>Could not read %1</source>
        <translation>Nie udało się odczytać pliku %1</translation>
    </message>
    <message>
        <source>The file %1 cannot be used: %2</source>
        <translation>Nie można użyć pliku %1: %2</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>Nic nie wysłano.</translation>
    </message>
    <message>
        <source>Apply profile</source>
        <translation>Zastosuj profil</translation>
    </message>
    <message>
        <source>Compare with profile</source>
        <translation>Porównaj z profilem</translation>
    </message>
    <message>
        <source>Compare with a second profile</source>
        <translation>Porównaj z drugim profilem</translation>
    </message>
    <message>
        <source>&amp;Profile</source>
        <translation>&amp;Profil</translation>
    </message>
    <message>
        <source>&amp;Save device profile…</source>
        <translation>&amp;Zapisz profil urządzenia…</translation>
    </message>
    <message>
        <source>&amp;Compare with profile…</source>
        <translation>&amp;Porównaj z profilem…</translation>
    </message>
    <message>
        <source>&amp;Apply profile…</source>
        <translation>Za&amp;stosuj profil…</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Urządzenie</translation>
    </message>
    <message>
        <source>Apply profile %1</source>
        <translation>Zastosuj profil %1</translation>
    </message>
    <message>
        <source>Compare %1 with %2</source>
        <translation>Porównanie: %1 i %2</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Ustawienie</translation>
    </message>
    <message>
        <source>Profile: %1</source>
        <translation>Profil: %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Uwagi</translation>
    </message>
    <message>
        <source>Only differences</source>
        <translation>Tylko różnice</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Lines that Apply sends, one at a time:</source>
        <translation>Polecenia, które wyśle Zastosuj, po jednym:</translation>
    </message>
    <message>
        <source>%1 of %2 rows differ.</source>
        <translation>Różnice w %1 z %2 wierszy.</translation>
    </message>
    <message>
        <source>Not ticked by default: a wrong SIM PIN can lock the SIM card.</source>
        <translation>Domyślnie niezaznaczone: błędny PIN może zablokować kartę SIM.</translation>
    </message>
    <message>
        <source>Not ticked by default: a wrong code locks you out of the device.</source>
        <translation>Domyślnie niezaznaczone: błędny kod dostępu odetnie cię od urządzenia.</translation>
    </message>
    <message>
        <source>differs</source>
        <translation>różni się</translation>
    </message>
    <message>
        <source>the same</source>
        <translation>bez zmian</translation>
    </message>
    <message>
        <source>Sending line %1 of %2: %3</source>
        <translation>Wysyłanie polecenia %1 z %2: %3</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Wysłano</translation>
    </message>
    <message>
        <source>Partly sent</source>
        <translation>Wysłano częściowo</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 lines. Nothing more was sent; the rows marked &quot;Sent&quot; went out.</source>
        <translation>Zatrzymano po %1 z %2 poleceń. Nic więcej nie wysłano; wiersze oznaczone „Wysłano” zostały wysłane.</translation>
    </message>
    <message>
        <source>The port was lost after %1 of %2 lines. Nothing more was sent; the rows marked &quot;Sent&quot; went out.</source>
        <translation>Port utracono po %1 z %2 poleceń. Nic więcej nie wysłano; wiersze oznaczone „Wysłano” zostały wysłane.</translation>
    </message>
    <message>
        <source>The device logged out after %1 of %2 lines; it asks for the code when this window closes. Nothing more was sent; the rows marked &quot;Sent&quot; went out.</source>
        <translation>Urządzenie wylogowało się po %1 z %2 poleceń; po zamknięciu tego okna poprosi o kod dostępu. Nic więcej nie wysłano; wiersze oznaczone „Wysłano” zostały wysłane.</translation>
    </message>
    <message>
        <source>The port was lost; waiting for it to come back to read the device&apos;s settings…</source>
        <translation>Port utracono; oczekiwanie na jego powrót, aby odczytać ustawienia urządzenia…</translation>
    </message>
    <message>
        <source>Sent, not confirmed</source>
        <translation>Wysłano, niepotwierdzone</translation>
    </message>
    <message>
        <source>All %1 lines sent, but none confirmed: the device&apos;s settings could not be read again (%2). Compare with the profile again to see what took.</source>
        <translation>Wysłano wszystkie polecenia (%1), ale żadnego nie potwierdzono: nie udało się ponownie odczytać ustawień urządzenia (%2). Porównaj ponownie z profilem, aby zobaczyć, co zostało przyjęte.</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>zatrzymano</translation>
    </message>
    <message>
        <source>the port is closed</source>
        <translation>port jest zamknięty</translation>
    </message>
    <message>
        <source>All %1 lines sent. Reading the device&apos;s settings again…</source>
        <translation>Wysłano wszystkie polecenia (%1). Ponowny odczyt ustawień urządzenia…</translation>
    </message>
    <message>
        <source>the device logged out; it asks for the code when this window closes</source>
        <translation>urządzenie wylogowało się; po zamknięciu tego okna poprosi o kod dostępu</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>anulowano</translation>
    </message>
    <message>
        <source>Did not take</source>
        <translation>Nie przyjęto</translation>
    </message>
    <message>
        <source>Confirmed by the device</source>
        <translation>Potwierdzone przez urządzenie</translation>
    </message>
</context>
<context>
    <name>TTrendsWindow</name>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Wilgotność</translation>
    </message>
    <message>
        <source>Inputs, outputs</source>
        <translation>Wejścia, wyjścia</translation>
    </message>
    <message>
        <source>&amp;Trends</source>
        <translation>&amp;Wykresy</translation>
    </message>
    <message>
        <source>Last 5 min</source>
        <translation>Ostatnie 5 min</translation>
    </message>
    <message>
        <source>Last hour</source>
        <translation>Ostatnia godzina</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Wszystko</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Wstrzymaj</translation>
    </message>
    <message>
        <source>Holds the chart still; samples are still kept.</source>
        <translation>Zatrzymuje wykres; próbki są nadal zbierane.</translation>
    </message>
    <message>
        <source>Save as CSV…</source>
        <translation>Zapisz jako CSV…</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Wznów</translation>
    </message>
    <message>
        <source>Trends</source>
        <translation>Wykresy</translation>
    </message>
    <message>
        <source>Trends — %1</source>
        <translation>Wykresy — %1</translation>
    </message>
    <message>
        <source>n/a</source>
        <comment>no reading</comment>
        <translation>b.d.</translation>
    </message>
    <message numerus="yes">
        <source>%n samples</source>
        <translation>
            <numerusform>%n próbka</numerusform>
            <numerusform>%n próbki</numerusform>
            <numerusform>%n próbek</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Pliki CSV (*.csv)</translation>
    </message>
    <message>
        <source>Save as CSV</source>
        <translation>Zapisz jako CSV</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>the trends</source>
        <extracomment>what is saved, in &quot;Could not save %1 to %2&quot;</extracomment>
        <translation>próbek wykresów</translation>
    </message>
</context>
</TS>
