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
        <translation type="unfinished"></translation>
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
</TS>
