<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>CommandLines</name>
    <message>
        <source>choose reboot, on or off</source>
        <translation>wybierz reboot, on lub off</translation>
    </message>
    <message>
        <source>tick at least one output</source>
        <translation>zaznacz co najmniej jedno wyjście</translation>
    </message>
    <message>
        <source>enter the reboot delay in whole seconds</source>
        <translation>podaj opóźnienie restartu w pełnych sekundach</translation>
    </message>
    <message numerus="yes">
        <source>The %1%2 must be %n digits.</source>
        <translation>
            <numerusform>Pole „%1”%2: wymagana %n cyfra.</numerusform>
            <numerusform>Pole „%1”%2: wymagane %n cyfry.</numerusform>
            <numerusform>Pole „%1”%2: wymaganych %n cyfr.</numerusform>
        </translation>
    </message>
    <message>
        <source>The %1%2 must be a whole number from %3 to %4.</source>
        <translation>Pole „%1”%2: wymagana liczba całkowita od %3 do %4.</translation>
    </message>
</context>
<context>
    <name>ConsoleQueriesPage</name>
    <message>
        <source>Displays automatically every 2 second value of:
VIN, PT1000, INP1A, INP2A, INP3A, DTHT, DTHH
To get the actual result of VIN voltage divide by 100, and to obtain actual value of the PT1000 and DHT divide by 10</source>
        <translation>Co 2 sekundy automatycznie wyświetla wartości:
VIN, PT1000, INP1A, INP2A, INP3A, DTHT, DTHH
Aby otrzymać rzeczywiste napięcie VIN, podziel wartość przez 100, a rzeczywiste wartości PT1000 i DHT – przez 10</translation>
    </message>
    <message>
        <source>Displays value of analog inputs directly from 12 bit converter without any conversion
Values may vary in range from 0..4096 depending on measured value</source>
        <translation>Wyświetla wartości wejść analogowych prosto z 12-bitowego przetwornika, bez przeliczania
Wartości mieszczą się w zakresie 0..4096, zależnie od mierzonej wielkości</translation>
    </message>
    <message>
        <source>Displays values of DS18B20 sensors
To get actual result divide displayed value by 10</source>
        <translation>Wyświetla wartości czujników DS18B20
Aby otrzymać rzeczywisty wynik, podziel wyświetloną wartość przez 10</translation>
    </message>
    <message>
        <source>Disable automatic display of adcprint</source>
        <translation>Wyłącza automatyczne wyświetlanie adcprint</translation>
    </message>
    <message>
        <source>Shows authorization code</source>
        <translation>Pokazuje kod dostępu</translation>
    </message>
    <message>
        <source>Shows device name</source>
        <translation>Pokazuje nazwę urządzenia</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Czas pracy</translation>
    </message>
    <message>
        <source>Sends entered url with GET request to the server</source>
        <translation>Wysyła do serwera wpisany adres URL żądaniem GET</translation>
    </message>
    <message>
        <source>Sets url as GET request to the server</source>
        <translation>Ustawia adres URL żądania GET do serwera</translation>
    </message>
    <message>
        <source>Shows http client settings: version 1.1 or 1.0</source>
        <translation>Pokazuje ustawienia klienta HTTP: wersja 1.1 lub 1.0</translation>
    </message>
    <message>
        <source>Shows repeating time for  automatically send httpsend</source>
        <translation>Pokazuje odstęp czasu automatycznego wysyłania httpsend</translation>
    </message>
    <message>
        <source>Shows hardware and software version of device</source>
        <translation>Pokazuje wersję sprzętu i oprogramowania urządzenia</translation>
    </message>
    <message>
        <source>Displays list of commands</source>
        <translation>Wyświetla listę poleceń</translation>
    </message>
    <message>
        <source>Reads temperature of DHT sensor</source>
        <translation>Odczytuje temperaturę z czujnika DHT</translation>
    </message>
    <message>
        <source>Reads humidity of DHT sensor</source>
        <translation>Odczytuje wilgotność z czujnika DHT</translation>
    </message>
    <message>
        <source>Reads value of PT1000 sensor</source>
        <translation>Odczytuje wartość czujnika PT1000</translation>
    </message>
    <message>
        <source>Reads value from 8th DS18B20 sensors</source>
        <translation>Odczytuje wartości 8 czujników DS18B20</translation>
    </message>
    <message>
        <source>Displays configuration settings of GPRS conenction</source>
        <translation>Wyświetla ustawienia połączenia GPRS</translation>
    </message>
    <message>
        <source>Displays signal strength</source>
        <translation>Wyświetla siłę sygnału</translation>
    </message>
    <message>
        <source>Shows PIN</source>
        <translation>Pokazuje PIN</translation>
    </message>
    <message>
        <source>Shows if impulse counting on INP4D is enable</source>
        <translation>Pokazuje, czy zliczanie impulsów na INP4D jest włączone</translation>
    </message>
    <message>
        <source>Reads counted inpulse on INP4D</source>
        <translation>Odczytuje liczbę impulsów zliczonych na INP4D</translation>
    </message>
    <message>
        <source>Displays settings of SMS confirmation after commands:
reboot, on, off</source>
        <translation>Wyświetla ustawienia potwierdzeń SMS po poleceniach:
reboot, on, off</translation>
    </message>
    <message>
        <source>Displays number of active phone numbers for SMS</source>
        <translation>Wyświetla liczbę aktywnych numerów telefonów dla SMS</translation>
    </message>
    <message>
        <source>Reads VIN voltage value</source>
        <translation>Odczytuje wartość napięcia VIN</translation>
    </message>
    <message>
        <source>Shows VIN voltage value at which, if exceeded or decrease to be sent SMS</source>
        <translation>Pokazuje próg napięcia VIN, po którego przekroczeniu w górę lub w dół wysyłany jest SMS</translation>
    </message>
    <message>
        <source>Displays hysteresis value for VIN message settings</source>
        <translation>Wyświetla wartość histerezy dla powiadomień VIN</translation>
    </message>
    <message>
        <source>Set 1 cause reset to default after reboot, entering 0 keeps current settings</source>
        <translation>Wartość 1 przywraca ustawienia fabryczne po restarcie, wartość 0 zachowuje bieżące ustawienia</translation>
    </message>
    <message>
        <source>Reboot device</source>
        <translation>Uruchamia urządzenie ponownie</translation>
    </message>
    <message>
        <source>Reads value of INP1A</source>
        <translation>Odczytuje wartość INP1A</translation>
    </message>
    <message>
        <source>Reads value of INP2A</source>
        <translation>Odczytuje wartość INP2A</translation>
    </message>
    <message>
        <source>Reads value of INP3A</source>
        <translation>Odczytuje wartość INP3A</translation>
    </message>
    <message>
        <source>Checks which inputs are enable for monitoring</source>
        <translation>Sprawdza, które wejścia są monitorowane</translation>
    </message>
    <message>
        <source>Determine INPD inputs active by high state</source>
        <translation>Pokazuje wejścia INPD aktywne stanem wysokim</translation>
    </message>
    <message>
        <source>Reads INPD inputs states</source>
        <translation>Odczytuje stany wejść INPD</translation>
    </message>
    <message>
        <source>Reads actual outputs state</source>
        <translation>Odczytuje bieżące stany wyjść</translation>
    </message>
    <message>
        <source>Reads reboot time  command delay</source>
        <translation>Odczytuje opóźnienie polecenia reboot</translation>
    </message>
</context>
<context>
    <name>ControlPanelPage</name>
    <message>
        <source>Delay t=</source>
        <translation>Czas t=</translation>
    </message>
    <message>
        <source>[s]</source>
        <translation>[s]</translation>
    </message>
    <message>
        <source>Do width delay</source>
        <translation>Wykonaj</translation>
    </message>
    <message>
        <source>Start couting pulses on INP4D</source>
        <translation>Zacznij zliczać impulsy na INP4D</translation>
    </message>
    <message>
        <source>Reset INP4D counter</source>
        <translation>Zeruj licznik INP4D</translation>
    </message>
    <message>
        <source>Remember output states after reboot</source>
        <translation>Pamiętaj stany wyjść po restarcie</translation>
    </message>
    <message>
        <source>Don&apos;t remember output states after reboot</source>
        <translation>Nie pamiętaj stanów wyjść po restarcie</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Odczyt</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Auto Refresh</source>
        <translation>Cyklicznie</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Analog sensors</source>
        <translation>Czujniki analogowe</translation>
    </message>
    <message>
        <source>DS18B20 sensors</source>
        <translation>Czujniki DS18B20</translation>
    </message>
    <message>
        <source>Inputs and outputs</source>
        <translation>Wejścia i wyjścia</translation>
    </message>
    <message>
        <source>Auto Refresh period [s]</source>
        <translation>Okres odświeżania cyklicznego [s]</translation>
    </message>
</context>
<context>
    <name>EventsConfigPage</name>
    <message>
        <source>Set VINset</source>
        <translation>Ustaw VINset</translation>
    </message>
    <message>
        <source>Set VINhis</source>
        <translation>Ustaw VINhis</translation>
    </message>
    <message>
        <source>Start monitoring VIN</source>
        <translation>Włącz monitorowanie VIN</translation>
    </message>
    <message>
        <source>Stop monitoring VIN</source>
        <translation>Wyłącz monitorowanie VIN</translation>
    </message>
    <message>
        <source>desanalog- content of notification from analog inputs</source>
        <translation>desanalog – treść powiadomień z wejść analogowych</translation>
    </message>
    <message>
        <source>Content of message if: </source>
        <translation>Treść wiadomości, gdy: </translation>
    </message>
    <message>
        <source>rises above</source>
        <translation>wzrośnie powyżej</translation>
    </message>
    <message>
        <source>falls below</source>
        <translation>spadnie poniżej</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>desinpd – content of notification from logic inputs: </source>
        <translation>desinpd – treść powiadomień z wejść cyfrowych: </translation>
    </message>
    <message>
        <source>Content of mess if state change: </source>
        <translation>Treść wiadomości przy zmianie stanu: </translation>
    </message>
    <message>
        <source>high</source>
        <translation>wysoki</translation>
    </message>
    <message>
        <source>low</source>
        <translation>niski</translation>
    </message>
    <message>
        <source>upinpd/downinpd- active by high state: </source>
        <translation>upinpd/downinpd – aktywne stanem wysokim: </translation>
    </message>
    <message>
        <source>Turn checked</source>
        <translation>Zastosuj zaznaczone</translation>
    </message>
    <message>
        <source>monitor on- logical inputs monitoring: </source>
        <translation>monitor on – monitorowanie wejść cyfrowych: </translation>
    </message>
    <message>
        <source>Analog channels</source>
        <translation>Kanały analogowe</translation>
    </message>
    <message>
        <source>Analog notification text</source>
        <translation>Tekst powiadomienia analogowego</translation>
    </message>
    <message>
        <source>Save analog text</source>
        <translation>Zapisz tekst analogowy</translation>
    </message>
    <message>
        <source>Logic inputs</source>
        <translation>Wejścia cyfrowe</translation>
    </message>
    <message>
        <source>Logic notification text</source>
        <translation>Tekst powiadomienia cyfrowego</translation>
    </message>
    <message>
        <source>Save logic text</source>
        <translation>Zapisz tekst cyfrowy</translation>
    </message>
    <message>
        <source>%1 active by high state</source>
        <translation>%1 aktywne stanem wysokim</translation>
    </message>
    <message>
        <source>Turn checked active by high state</source>
        <translation>Zastosuj zaznaczone: aktywne stanem wysokim</translation>
    </message>
    <message>
        <source>%1 monitoring</source>
        <translation>%1 monitorowane</translation>
    </message>
    <message>
        <source>Turn checked monitoring</source>
        <translation>Zastosuj zaznaczone: monitorowanie</translation>
    </message>
</context>
<context>
    <name>FormLicencje</name>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Licencja</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Tool for configuring Pelmora</source>
        <translation>Narzędzie do konfiguracji Pelmory</translation>
    </message>
    <message>
        <source>PelmoraTools developers</source>
        <translation>Twórcy PelmoraTools</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Wersja: %1</translation>
    </message>
</context>
<context>
    <name>FormProgram</name>
    <message>
        <source>Enter COM port number:</source>
        <translation>Port COM:</translation>
    </message>
    <message>
        <source>OPEN/CLOSE COM port</source>
        <translation>OTWÓRZ/ZAMKNIJ</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Zaloguj</translation>
    </message>
    <message>
        <source>Operator code&apos;s</source>
        <translation>Kody operatora</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Panel sterowania</translation>
    </message>
    <message>
        <source>Events Config</source>
        <translation>Konfiguracja zdarzeń</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Harmonogram</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Ustawienia ogólne</translation>
    </message>
    <message>
        <source>GSM Settings</source>
        <translation>Ustawienia GSM</translation>
    </message>
    <message>
        <source>Number Settings</source>
        <translation>Numery telefonów</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Konsola</translation>
    </message>
    <message>
        <source>SEND</source>
        <translation>WYŚLIJ</translation>
    </message>
    <message>
        <source>CLEAR MEMO</source>
        <translation>WYCZYŚĆ</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;Memo</source>
        <translation>&amp;Konsola</translation>
    </message>
    <message>
        <source>Szukaj Com</source>
        <translation>Szukaj COM</translation>
    </message>
    <message>
        <source>Połącz COM</source>
        <translation>Połącz COM</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Wyczyść</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Zapisz</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O programie</translation>
    </message>
    <message>
        <source>Console output</source>
        <translation>Wyjście konsoli</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Polecenie</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsPage</name>
    <message>
        <source>Change autorization code</source>
        <translation>Zmień kod dostępu</translation>
    </message>
    <message>
        <source>Change device name</source>
        <translation>Zmień nazwę urządzenia</translation>
    </message>
    <message>
        <source>Set HTTP protocol in version 1.0</source>
        <translation>Ustaw protokół HTTP w wersji 1.0</translation>
    </message>
    <message>
        <source>Set HTTP protocol in version 1.1</source>
        <translation>Ustaw protokół HTTP w wersji 1.1</translation>
    </message>
    <message>
        <source>HttpUrl:</source>
        <translation>HttpUrl:</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>Klucz:</translation>
    </message>
    <message>
        <source>Add field</source>
        <translation>Dodaj pole</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Set URL</source>
        <translation>Ustaw URL</translation>
    </message>
    <message>
        <source>RESET to default after reboot counter</source>
        <translation>RESET do ustawień fabrycznych po restarcie</translation>
    </message>
    <message>
        <source>Don&apos;t RESET to default after reboot counter</source>
        <translation>Bez RESETU do ustawień fabrycznych po restarcie</translation>
    </message>
    <message>
        <source>Switch to UPGRADE mode – necessary Tarvik_upgrade.exe software</source>
        <translation>Przełącz w tryb UPGRADE – wymagany program Tarvik_upgrade.exe</translation>
    </message>
</context>
<context>
    <name>GsmSettingsPage</name>
    <message>
        <source>Set SIM card PIN</source>
        <translation>Ustaw PIN karty SIM</translation>
    </message>
    <message>
        <source>Enable confirmation SMS after commands: reboot, on, off</source>
        <translation>Włącz potwierdzenia SMS (reboot, on, off)</translation>
    </message>
    <message>
        <source>Disable confirmation SMS</source>
        <translation>Wyłącz potwierdzenia SMS</translation>
    </message>
    <message>
        <source>GPRS start</source>
        <translation>Start GPRS</translation>
    </message>
    <message>
        <source>Starts GPRS connection</source>
        <translation>Nawiązuje połączenie GPRS</translation>
    </message>
    <message>
        <source>GPRS stop</source>
        <translation>Stop GPRS</translation>
    </message>
    <message>
        <source>Stops GPRS connection</source>
        <translation>Kończy połączenie GPRS</translation>
    </message>
    <message>
        <source>GPRS connecting configuration: </source>
        <translation>Konfiguracja połączenia GPRS: </translation>
    </message>
    <message>
        <source>APN:</source>
        <translation>APN:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Hasło:</translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation>Użytkownik:</translation>
    </message>
    <message>
        <source>Set GPRS parameters</source>
        <translation>Ustaw parametry GPRS</translation>
    </message>
</context>
<context>
    <name>NumberSettingsPage</name>
    <message>
        <source>Telephone numbers:</source>
        <translation>Numery telefonów:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Set how many numbers from lists receive SMS </source>
        <translation>Ustaw, ile numerów z listy otrzymuje SMS </translation>
    </message>
    <message>
        <source>Set response to incoming call: </source>
        <translation>Ustaw reakcję na połączenie przychodzące: </translation>
    </message>
    <message>
        <source>Delay t=</source>
        <translation>Czas t=</translation>
    </message>
    <message>
        <source>[s]</source>
        <translation>[s]</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source>Telephone numbers</source>
        <translation>Numery telefonów</translation>
    </message>
    <message>
        <source>Telephone number</source>
        <translation>Numer telefonu</translation>
    </message>
</context>
<context>
    <name>OpenFailure</name>
    <message>
        <source>The port %1 does not exist. If the device is connected through a USB adapter, the adapter may be unplugged: plug it in, then choose its port again.</source>
        <translation>Port %1 nie istnieje. Jeśli urządzenie jest podłączone przez adapter USB, adapter może być odłączony: podłącz go, a potem ponownie wybierz jego port.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>proces %1</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (proces %2)</translation>
    </message>
    <message>
        <source>The port is in use by another program: %1. Close the port there, then open it here again.</source>
        <translation>Port jest używany przez inny program: %1. Zamknij w nim port, a potem ponownie otwórz go tutaj.</translation>
    </message>
    <message>
        <source>The port is in use by another program (%1). Close the port there, then open it here again.</source>
        <translation>Port jest używany przez inny program (%1). Zamknij w nim port, a potem ponownie otwórz go tutaj.</translation>
    </message>
    <message>
        <source>Permission denied: the port %1 belongs to the user &quot;%2&quot; and the group &quot;%3&quot; (mode %4), and the user &quot;%5&quot; may not use it. Ask the administrator of this computer for access.</source>
        <translation>Brak uprawnień: port %1 należy do użytkownika „%2” i grupy „%3” (tryb %4), a użytkownik „%5” nie może go używać. Poproś administratora tego komputera o dostęp.</translation>
    </message>
    <message>
        <source>Permission denied: the port %1 is open to the group &quot;%2&quot;, and the user &quot;%3&quot; is in that group, but not yet in this login session. Log out and log in again (or restart the computer), then open the port.</source>
        <translation>Brak uprawnień: port %1 jest dostępny dla grupy „%2”, a użytkownik „%3” należy do tej grupy, ale jeszcze nie w tej sesji logowania. Wyloguj się i zaloguj ponownie (lub uruchom komputer ponownie), a potem otwórz port.</translation>
    </message>
    <message>
        <source>Permission denied: the port %1 is open to the group &quot;%2&quot;, and the user &quot;%3&quot; is not in that group. Join it with the command

    sudo usermod -aG %2 %3

then log out and log in again: group membership takes effect at the next login.</source>
        <translation>Brak uprawnień: port %1 jest dostępny dla grupy „%2”, a użytkownik „%3” do niej nie należy. Dołącz do niej poleceniem

    sudo usermod -aG %2 %3

a potem wyloguj się i zaloguj ponownie: przynależność do grupy działa od następnego logowania.</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>zwykły plik</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>a special file that is not a device</source>
        <translation>plik specjalny, który nie jest urządzeniem</translation>
    </message>
    <message>
        <source>%1 is not a serial port: it is %2. Choose the port the device is connected to, such as /dev/ttyUSB0.</source>
        <translation>%1 nie jest portem szeregowym: to %2. Wybierz port, do którego jest podłączone urządzenie, np. /dev/ttyUSB0.</translation>
    </message>
    <message>
        <source>%1 does not exist. If the device is connected through a USB adapter, the adapter may be unplugged or its driver missing: plug it in, look for its COM number in Device Manager under &quot;Ports (COM &amp; LPT)&quot;, then choose that port.</source>
        <translation>%1 nie istnieje. Jeśli urządzenie jest podłączone przez adapter USB, adapter może być odłączony albo brakuje jego sterownika: podłącz go, znajdź jego numer COM w Menedżerze urządzeń w sekcji „Porty (COM i LPT)”, a potem wybierz ten port.</translation>
    </message>
    <message>
        <source>%1 is in use by another program: close other terminal programs and try again. (Windows: access denied.)</source>
        <translation>%1 jest używany przez inny program: zamknij inne programy terminalowe i spróbuj ponownie. (Windows: odmowa dostępu).</translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>%1 — Pelmora simulator (pelmora-sim)</source>
        <translation>%1 — symulator Pelmory (pelmora-sim)</translation>
    </message>
    <message>
        <source>The adapter of %1 (serial number %2) came back as %3; the connection goes on there.</source>
        <translation>Adapter portu %1 (numer seryjny %2) wrócił jako %3; połączenie trwa dalej na nim.</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>it is not a device profile (no JSON text of this program).</source>
        <translation>to nie jest profil urządzenia (brak tekstu JSON tego programu).</translation>
    </message>
    <message>
        <source>it is damaged: %1 at byte %2.</source>
        <translation>plik jest uszkodzony: %1 w bajcie %2.</translation>
    </message>
    <message>
        <source>it is not a device profile (its &quot;format&quot; is not &quot;%1&quot;).</source>
        <translation>to nie jest profil urządzenia (jego &quot;format&quot; to nie &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>it is damaged: its &quot;version&quot; is not a format version.</source>
        <translation>plik jest uszkodzony: jego &quot;version&quot; nie jest numerem wersji formatu.</translation>
    </message>
    <message>
        <source>it was saved by a newer PelmoraTools (format version %1); this program reads version %2. Open it with a newer PelmoraTools.</source>
        <translation>zapisała go nowsza wersja PelmoraTools (wersja formatu %1); ten program odczytuje wersję %2. Otwórz go nowszą wersją PelmoraTools.</translation>
    </message>
    <message>
        <source>it is damaged: %1 is missing or not a text.</source>
        <translation>plik jest uszkodzony: %1 – brak wartości albo nie jest ona tekstem.</translation>
    </message>
    <message>
        <source>it is damaged: %1 holds a character that is no single byte.</source>
        <translation>plik jest uszkodzony: %1 zawiera znak, który nie jest pojedynczym bajtem.</translation>
    </message>
    <message>
        <source>it is damaged: %1 holds an escape that stands for no byte.</source>
        <translation>plik jest uszkodzony: %1 zawiera sekwencję ucieczki, która nie oznacza żadnego bajtu.</translation>
    </message>
    <message>
        <source>it is damaged: it holds no &quot;settings&quot;.</source>
        <translation>plik jest uszkodzony: nie zawiera &quot;settings&quot;.</translation>
    </message>
    <message>
        <source>the field %1</source>
        <translation>pole %1</translation>
    </message>
    <message>
        <source>the field %1 holds %2 bytes; the device keeps at most %3.</source>
        <translation>pole %1 ma %2 B; urządzenie przechowuje najwyżej %3 B.</translation>
    </message>
    <message>
        <source>it is damaged: &quot;numbers&quot; is not a list of %1 telephone numbers.</source>
        <translation>plik jest uszkodzony: &quot;numbers&quot; nie jest listą numerów telefonów (wymaganych: %1).</translation>
    </message>
    <message>
        <source>telephone number %1</source>
        <translation>numer telefonu %1</translation>
    </message>
    <message>
        <source>Telephone number %1</source>
        <translation>Numer telefonu %1</translation>
    </message>
    <message>
        <source>The value holds a line break, which would split the command.</source>
        <translation>Wartość zawiera podział wiersza, który rozdzieliłby polecenie.</translation>
    </message>
    <message>
        <source>Not a call response this program knows (reboot=…,t…, on=…, off=…): set it on the Number Settings tab.</source>
        <translation>To nie jest reakcja na połączenie znana temu programowi (reboot=…,t…, on=…, off=…): ustaw ją na karcie Numery telefonów.</translation>
    </message>
    <message>
        <source>Not one 0 or 1 per input (&quot;1010&quot;): set it on the Events Config tab.</source>
        <translation>To nie jest jedno 0 lub 1 na każde wejście (&quot;1010&quot;): ustaw to na karcie Konfiguracja zdarzeń.</translation>
    </message>
    <message>
        <source>Not 1 (high) or 0 (low): set it on the Events Config tab.</source>
        <translation>To nie jest 1 (stan wysoki) ani 0 (stan niski): ustaw to na karcie Konfiguracja zdarzeń.</translation>
    </message>
    <message>
        <source>Not 1 (on) or 0 (off): set it on the Events Config tab.</source>
        <translation>To nie jest 1 (włączone) ani 0 (wyłączone): ustaw to na karcie Konfiguracja zdarzeń.</translation>
    </message>
    <message>
        <source>The device cut this value at 30 bytes, so the password or user name is incomplete: set it on the GSM Settings tab.</source>
        <translation>Urządzenie obcięło tę wartość do 30 bajtów, więc hasło lub nazwa użytkownika są niepełne: ustaw je na karcie Ustawienia GSM.</translation>
    </message>
    <message>
        <source>Not three quoted texts (&quot;APN&quot;,&quot;user&quot;,&quot;password&quot;): set it on the GSM Settings tab.</source>
        <translation>To nie są trzy teksty w cudzysłowach (&quot;APN&quot;,&quot;user&quot;,&quot;password&quot;): ustaw to na karcie Ustawienia GSM.</translation>
    </message>
    <message>
        <source>The device only reports this.</source>
        <translation>Urządzenie tylko to zgłasza.</translation>
    </message>
    <message>
        <source>No command of this program sets this.</source>
        <translation>Żadne polecenie tego programu tego nie ustawia.</translation>
    </message>
    <message>
        <source>A profile does not set this: use its tab.</source>
        <translation>Profil tego nie ustawia: użyj odpowiedniej karty.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Version</source>
        <translation>Wersja</translation>
    </message>
    <message>
        <source>Authorisation code</source>
        <translation>Kod dostępu</translation>
    </message>
    <message>
        <source>SIM PIN</source>
        <translation>PIN karty SIM</translation>
    </message>
    <message>
        <source>Reboot delay (s)</source>
        <translation>Opóźnienie restartu (s)</translation>
    </message>
    <message>
        <source>Output states kept after reboot</source>
        <translation>Stany wyjść zachowane po restarcie</translation>
    </message>
    <message>
        <source>Numbers that receive SMS</source>
        <translation>Numery otrzymujące SMS</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Nazwa urządzenia</translation>
    </message>
    <message>
        <source>Response to a call</source>
        <translation>Reakcja na połączenie</translation>
    </message>
    <message>
        <source>Monitored logic inputs</source>
        <translation>Monitorowane wejścia cyfrowe</translation>
    </message>
    <message>
        <source>SMS confirmation</source>
        <translation>Potwierdzenie SMS</translation>
    </message>
    <message>
        <source>Periodic printout</source>
        <translation>Okresowe wypisywanie odczytów</translation>
    </message>
    <message>
        <source>INP4D pulse counting</source>
        <translation>Zliczanie impulsów na INP4D</translation>
    </message>
    <message>
        <source>INP1D active level</source>
        <translation>Poziom aktywny INP1D</translation>
    </message>
    <message>
        <source>INP2D active level</source>
        <translation>Poziom aktywny INP2D</translation>
    </message>
    <message>
        <source>INP3D active level</source>
        <translation>Poziom aktywny INP3D</translation>
    </message>
    <message>
        <source>INP4D active level</source>
        <translation>Poziom aktywny INP4D</translation>
    </message>
    <message>
        <source>VIN monitoring</source>
        <translation>Monitorowanie VIN</translation>
    </message>
    <message>
        <source>VIN threshold</source>
        <translation>Próg VIN</translation>
    </message>
    <message>
        <source>VIN hysteresis</source>
        <translation>Histereza VIN</translation>
    </message>
    <message>
        <source>GPRS access (APN, user, password)</source>
        <translation>Dostęp GPRS (APN, użytkownik, hasło)</translation>
    </message>
    <message>
        <source>HTTP automatic sending</source>
        <translation>Automatyczne wysyłanie HTTP</translation>
    </message>
    <message>
        <source>HTTP version</source>
        <translation>Wersja HTTP</translation>
    </message>
    <message>
        <source>Modem debugging</source>
        <translation>Debugowanie modemu</translation>
    </message>
    <message>
        <source>INP1D high text</source>
        <translation>Tekst INP1D dla stanu wysokiego</translation>
    </message>
    <message>
        <source>INP1D low text</source>
        <translation>Tekst INP1D dla stanu niskiego</translation>
    </message>
    <message>
        <source>INP2D high text</source>
        <translation>Tekst INP2D dla stanu wysokiego</translation>
    </message>
    <message>
        <source>INP2D low text</source>
        <translation>Tekst INP2D dla stanu niskiego</translation>
    </message>
    <message>
        <source>INP3D high text</source>
        <translation>Tekst INP3D dla stanu wysokiego</translation>
    </message>
    <message>
        <source>INP3D low text</source>
        <translation>Tekst INP3D dla stanu niskiego</translation>
    </message>
    <message>
        <source>INP4D high text</source>
        <translation>Tekst INP4D dla stanu wysokiego</translation>
    </message>
    <message>
        <source>INP4D low text</source>
        <translation>Tekst INP4D dla stanu niskiego</translation>
    </message>
    <message>
        <source>VIN rising text</source>
        <translation>Tekst VIN przy wzroście</translation>
    </message>
    <message>
        <source>VIN falling text</source>
        <translation>Tekst VIN przy spadku</translation>
    </message>
    <message>
        <source>PT1000 rising text</source>
        <translation>Tekst PT1000 przy wzroście</translation>
    </message>
    <message>
        <source>PT1000 falling text</source>
        <translation>Tekst PT1000 przy spadku</translation>
    </message>
    <message>
        <source>INP1A rising text</source>
        <translation>Tekst INP1A przy wzroście</translation>
    </message>
    <message>
        <source>INP1A falling text</source>
        <translation>Tekst INP1A przy spadku</translation>
    </message>
    <message>
        <source>INP2A rising text</source>
        <translation>Tekst INP2A przy wzroście</translation>
    </message>
    <message>
        <source>INP2A falling text</source>
        <translation>Tekst INP2A przy spadku</translation>
    </message>
    <message>
        <source>INP3A rising text</source>
        <translation>Tekst INP3A przy wzroście</translation>
    </message>
    <message>
        <source>INP3A falling text</source>
        <translation>Tekst INP3A przy spadku</translation>
    </message>
    <message>
        <source>HTTP URL</source>
        <translation>Adres URL HTTP</translation>
    </message>
    <message numerus="yes">
        <source>The %1 is %2 bytes long; the device keeps at most %n bytes.</source>
        <translation>
            <numerusform>Pole „%1” jest za długie (bajtów: %2); urządzenie przechowuje najwyżej %n bajt.</numerusform>
            <numerusform>Pole „%1” jest za długie (bajtów: %2); urządzenie przechowuje najwyżej %n bajty.</numerusform>
            <numerusform>Pole „%1” jest za długie (bajtów: %2); urządzenie przechowuje najwyżej %n bajtów.</numerusform>
        </translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(brak)</translation>
    </message>
    <message>
        <source>reboot %1 (off for %2 s, then on)</source>
        <translation>restart %1 (wyłączenie na %2 s, potem włączenie)</translation>
    </message>
    <message>
        <source>switch on %1</source>
        <translation>włącz %1</translation>
    </message>
    <message>
        <source>switch off %1</source>
        <translation>wyłącz %1</translation>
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
        <translation>Zaznaczenie jest za duże do skopiowania: %1 MiB, najwyżej %2 MiB.
Zamiast tego zapisz konsolę do pliku (Konsola, Zapisz).</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Zaznacz wszystko</translation>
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
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Telephone numbers</source>
        <translation>Numery telefonów</translation>
    </message>
</context>
<context>
    <name>TFormLicencje</name>
    <message>
        <source>Picture of the controller</source>
        <translation>Zdjęcie sterownika</translation>
    </message>
    <message>
        <source>Licence text</source>
        <translation>Tekst licencji</translation>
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
        <translation>Login:</translation>
    </message>
    <message>
        <source>Login status: WAITING…</source>
        <translation>Login: OCZEKIWANIE…</translation>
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
    <message>
        <source>Log to file…</source>
        <translation>Dziennik do pliku…</translation>
    </message>
    <message>
        <source>Show &amp;times</source>
        <translation>Pokaż &amp;godziny</translation>
    </message>
    <message>
        <source>Save &amp;with times…</source>
        <translation>Zapisz z go&amp;dzinami…</translation>
    </message>
    <message>
        <source>Log %1 · </source>
        <translation>Dziennik %1 · </translation>
    </message>
    <message>
        <source>Timestamped text, secrets starred (*.txt)</source>
        <comment>file type; keep (*.txt)</comment>
        <translation>Tekst ze znacznikami czasu, dane poufne zastąpione gwiazdkami (*.txt)</translation>
    </message>
    <message>
        <source>Raw bytes, the device&apos;s secrets included (*.log)</source>
        <comment>file type; keep (*.log)</comment>
        <translation>Surowe bajty, z danymi poufnymi urządzenia (*.log)</translation>
    </message>
    <message>
        <source>Log to file</source>
        <translation>Dziennik do pliku</translation>
    </message>
    <message>
        <source>The file %1 exists. Append the log to it, or replace it?</source>
        <translation>Plik %1 istnieje. Dopisać do niego dziennik czy go zastąpić?</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Dopisz</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Zastąp</translation>
    </message>
    <message>
        <source>Logging has stopped: could not write to the log file %1

%2

The console keeps everything received.</source>
        <translation>Zapis dziennika został zatrzymany: nie można zapisać do pliku dziennika %1

%2

Konsola zachowuje wszystko, co odebrano.</translation>
    </message>
    <message>
        <source>the console</source>
        <comment>Could not save &lt;the console&gt; to &lt;file&gt;</comment>
        <translation>konsoli</translation>
    </message>
    <message>
        <source>The device answered with an error (see the console).</source>
        <translation>Urządzenie odpowiedziało błędem (zobacz konsolę).</translation>
    </message>
    <message>
        <source>The device answered: %1</source>
        <translation>Odpowiedź urządzenia: %1</translation>
    </message>
    <message>
        <source>The device did not accept the code.
Enter code:</source>
        <translation>Urządzenie nie przyjęło kodu.
Wpisz kod dostępu:</translation>
    </message>
    <message>
        <source>Enter code:</source>
        <translation>Wpisz kod dostępu:</translation>
    </message>
    <message>
        <source>Login status: LOG OUT</source>
        <translation>Login: WYLOGOWANO</translation>
    </message>
    <message>
        <source>Login status: LOG IN</source>
        <translation>Login: ZALOGOWANO</translation>
    </message>
    <message>
        <source>The device has logged the user out.</source>
        <translation>Urządzenie wylogowało użytkownika.</translation>
    </message>
    <message>
        <source>The code was sent; waiting for the device&apos;s answer.</source>
        <translation>Kod został wysłany; oczekiwanie na odpowiedź urządzenia.</translation>
    </message>
    <message>
        <source>The device answers as it does only to a user who has logged in.</source>
        <translation>Urządzenie odpowiada tak, jak odpowiada tylko zalogowanemu użytkownikowi.</translation>
    </message>
    <message>
        <source>Enter new code:</source>
        <translation>Wpisz nowy kod dostępu:</translation>
    </message>
    <message>
        <source>The new code is empty. Nothing was sent; the device keeps its code.</source>
        <translation>Nowy kod jest pusty. Nic nie wysłano; urządzenie zachowuje swój kod.</translation>
    </message>
    <message>
        <source>new code</source>
        <translation>nowy kod dostępu</translation>
    </message>
    <message>
        <source>Enter new code again:</source>
        <translation>Wpisz ponownie nowy kod dostępu:</translation>
    </message>
    <message>
        <source>Change failed
Please try again</source>
        <translation>Zmiana nie powiodła się
Spróbuj ponownie</translation>
    </message>
    <message>
        <source>Code change was succesfull</source>
        <translation>Kod dostępu został zmieniony</translation>
    </message>
    <message>
        <source>The device did not confirm the new code: its settings still show another code.
Its answer is in the console.</source>
        <translation>Urządzenie nie potwierdziło nowego kodu: jego ustawienia nadal pokazują inny kod.
Jego odpowiedź jest w konsoli.</translation>
    </message>
    <message numerus="yes">
        <source>The device did not confirm the new code: its settings did not come within %n seconds.
Its answer is in the console.</source>
        <translation>
            <numerusform>Urządzenie nie potwierdziło nowego kodu: jego ustawienia nie nadeszły w ciągu %n sekundy.
Jego odpowiedź jest w konsoli.</numerusform>
            <numerusform>Urządzenie nie potwierdziło nowego kodu: jego ustawienia nie nadeszły w ciągu %n sekund.
Jego odpowiedź jest w konsoli.</numerusform>
            <numerusform>Urządzenie nie potwierdziło nowego kodu: jego ustawienia nie nadeszły w ciągu %n sekund.
Jego odpowiedź jest w konsoli.</numerusform>
        </translation>
    </message>
    <message>
        <source>Waiting for the device to confirm the new code…</source>
        <translation>Oczekiwanie na potwierdzenie nowego kodu przez urządzenie…</translation>
    </message>
    <message>
        <source>Back as %1</source>
        <translation>Powrót jako %1</translation>
    </message>
    <message>
        <source>Reconnect automatically</source>
        <translation>Łącz ponownie automatycznie</translation>
    </message>
    <message>
        <source>Waiting…</source>
        <translation>Oczekiwanie…</translation>
    </message>
    <message>
        <source>%1
Waiting for the port to come back: it is opened again as soon as it is there. Click OPEN/CLOSE COM port to stop waiting.</source>
        <translation>%1
Oczekiwanie na powrót portu: zostanie ponownie otwarty, gdy tylko się pojawi. Kliknij OTWÓRZ/ZAMKNIJ, aby przestać czekać.</translation>
    </message>
    <message>
        <source>Not connected: the states last read from the device.</source>
        <translation>Brak połączenia: stany ostatnio odczytane z urządzenia.</translation>
    </message>
    <message>
        <source>No answer from the device</source>
        <translation>Brak odpowiedzi urządzenia</translation>
    </message>
    <message>
        <source>This does not look like a Pelmora</source>
        <translation>To nie wygląda na Pelmorę</translation>
    </message>
    <message>
        <source>The port %1 is open, but nothing has come from it since it was opened. Check that the device is switched on and connected to this port, or choose another port.</source>
        <translation>Port %1 jest otwarty, ale od otwarcia nic z niego nie nadeszło. Sprawdź, czy urządzenie jest włączone i podłączone do tego portu, albo wybierz inny port.</translation>
    </message>
    <message>
        <source>Since %1 was opened, only bytes that a Pelmora does not send have come from it: no frame and no logout notice. Nothing of it is taken for the device&apos;s state. Check that this port is the Pelmora&apos;s and not another program&apos;s terminal or another device, or choose another port.</source>
        <translation>Od otwarcia %1 nadeszły z niego tylko bajty, których Pelmora nie wysyła: żadnej ramki ani komunikatu o wylogowaniu. Nic z tego nie jest traktowane jako stan urządzenia. Sprawdź, czy to port Pelmory, a nie terminal innego programu lub inne urządzenie, albo wybierz inny port.</translation>
    </message>
    <message numerus="yes">
        <source>
    … and %n before them</source>
        <translation>
            <numerusform>
    … i %n wcześniejszy</numerusform>
            <numerusform>
    … i %n wcześniejsze</numerusform>
            <numerusform>
    … i %n wcześniejszych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The port %1 was closed before the device answered the last %n lines sent:%2

The device may not have received them. Open the port to see the device&apos;s state, and send again what is missing.</source>
        <translation>
            <numerusform>Port %1 został zamknięty, zanim urządzenie odpowiedziało na ostatni wysłany wiersz:%2

Urządzenie mogło go nie odebrać. Otwórz port, aby zobaczyć stan urządzenia, i wyślij ponownie to, czego brakuje.</numerusform>
            <numerusform>Port %1 został zamknięty, zanim urządzenie odpowiedziało na %n ostatnie wysłane wiersze:%2

Urządzenie mogło ich nie odebrać. Otwórz port, aby zobaczyć stan urządzenia, i wyślij ponownie to, czego brakuje.</numerusform>
            <numerusform>Port %1 został zamknięty, zanim urządzenie odpowiedziało na %n ostatnich wysłanych wierszy:%2

Urządzenie mogło ich nie odebrać. Otwórz port, aby zobaczyć stan urządzenia, i wyślij ponownie to, czego brakuje.</numerusform>
        </translation>
    </message>
    <message>
        <source>Pelmora not connected. Do You like establish conection?</source>
        <translation>Pelmora nie jest połączona. Czy nawiązać połączenie?</translation>
    </message>
    <message>
        <source>The command was not sent: the connection to %1 was lost.</source>
        <translation>Polecenie nie zostało wysłane: połączenie z %1 zostało utracone.</translation>
    </message>
    <message>
        <source>The port is opened again as soon as it is back; then send the command again.</source>
        <translation>Port zostanie ponownie otwarty, gdy tylko wróci; wtedy wyślij polecenie jeszcze raz.</translation>
    </message>
    <message>
        <source>The command was not sent: the port %1 is closed.</source>
        <translation>Polecenie nie zostało wysłane: port %1 jest zamknięty.</translation>
    </message>
    <message>
        <source>Open the port and send the command again.</source>
        <translation>Otwórz port i wyślij polecenie jeszcze raz.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost: the device or its adapter was disconnected.</source>
        <translation>Połączenie z %1 zostało utracone: urządzenie lub jego adapter zostały odłączone.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost: %2</source>
        <translation>Połączenie z %1 zostało utracone: %2</translation>
    </message>
    <message>
        <source>%1
The port has been closed.</source>
        <translation>%1
Port został zamknięty.</translation>
    </message>
    <message>
        <source>Are you sure to reset device to factory settings?</source>
        <translation>Czy na pewno przywrócić ustawienia fabryczne urządzenia?</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Ustawienia fabryczne</translation>
    </message>
    <message>
        <source>Are you sure to restart the device?</source>
        <translation>Czy na pewno uruchomić urządzenie ponownie?</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Ponowne uruchomienie</translation>
    </message>
    <message>
        <source>Enter SMS text:</source>
        <translation>Wpisz treść SMS:</translation>
    </message>
    <message>
        <source>The text is sent to the operator as an operator (USSD) code, such as *100#; the operator&apos;s answer shows in the console.</source>
        <translation>Tekst trafia do operatora jako kod operatora (USSD), np. *100#; odpowiedź operatora pojawi się w konsoli.</translation>
    </message>
    <message>
        <source>The device only reports this setting; it cannot be changed from here.</source>
        <translation>Urządzenie tylko zgłasza to ustawienie; nie można go tutaj zmienić.</translation>
    </message>
    <message>
        <source>Auto refresh is on: switch it off to clear the console.</source>
        <translation>Automatyczne odświeżanie jest włączone: wyłącz je, aby wyczyścić konsolę.</translation>
    </message>
    <message>
        <source>Nothing to do.</source>
        <translation>Nie ma nic do zrobienia.</translation>
    </message>
    <message>
        <source>Switch %1 off now, and on again after the device&apos;s delay?</source>
        <translation>Wyłączyć %1 teraz i włączyć ponownie po opóźnieniu ustawionym w urządzeniu?</translation>
    </message>
    <message>
        <source>Switch %1 off now, and on again after %2 s?</source>
        <translation>Wyłączyć %1 teraz i włączyć ponownie po %2 s?</translation>
    </message>
    <message>
        <source>Reboot outputs</source>
        <translation>Restart wyjść</translation>
    </message>
    <message>
        <source>Auto refresh every &quot;%1&quot; seconds is not possible.</source>
        <translation>Automatyczne odświeżanie co „%1” s jest niemożliwe.</translation>
    </message>
    <message>
        <source>Enter a whole number of seconds from 1 to %1. Auto refresh stays off.</source>
        <translation>Wpisz całkowitą liczbę sekund od 1 do %1. Automatyczne odświeżanie pozostaje wyłączone.</translation>
    </message>
    <message>
        <source>Auto refresh switched off: the device is not connected.</source>
        <translation>Automatyczne odświeżanie wyłączone: urządzenie nie jest połączone.</translation>
    </message>
    <message>
        <source>Choose the channel in the list to edit its text.</source>
        <translation>Wybierz kanał z listy, aby edytować jego tekst.</translation>
    </message>
    <message>
        <source>Choose an input in the list to edit its text.</source>
        <translation>Wybierz wejście z listy, aby edytować jego tekst.</translation>
    </message>
    <message>
        <source>Enter value of voltage:</source>
        <translation>Wpisz wartość napięcia:</translation>
    </message>
    <message>
        <source>In hundredths of a volt, %1 to %2: 1150 is 11.50 V.</source>
        <translation>W setnych częściach wolta, od %1 do %2: 1150 to 11,50 V.</translation>
    </message>
    <message>
        <source>voltage</source>
        <translation>napięcie</translation>
    </message>
    <message>
        <source>Enter value of histeresis:</source>
        <translation>Wpisz wartość histerezy:</translation>
    </message>
    <message>
        <source>In hundredths of a volt, like the voltage, %1 to %2: 50 is 0.50 V.</source>
        <translation>W setnych częściach wolta, jak napięcie, od %1 do %2: 50 to 0,50 V.</translation>
    </message>
    <message>
        <source>hysteresis</source>
        <translation>histereza</translation>
    </message>
    <message>
        <source>You have not entered the content.</source>
        <translation>Nie wpisano treści.</translation>
    </message>
    <message>
        <source>No text.</source>
        <translation>Brak tekstu.</translation>
    </message>
    <message>
        <source>Enter new name:</source>
        <translation>Wpisz nową nazwę:</translation>
    </message>
    <message>
        <source>name</source>
        <translation>nazwa</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; is not a whole number.</source>
        <translation>Wartość „%2” w polu „%1” nie jest liczbą całkowitą.</translation>
    </message>
    <message>
        <source>The URL is unchanged.</source>
        <translation>Adres URL pozostaje bez zmian.</translation>
    </message>
    <message>
        <source>The %1 %2 is not from %3 to %4.</source>
        <translation>Wartość %2 w polu „%1” nie mieści się w zakresie od %3 do %4.</translation>
    </message>
    <message>
        <source>Set field number:</source>
        <translation>Podaj numer pola:</translation>
    </message>
    <message>
        <source>The field of the service&apos;s channel, %1 to %2, that gets the reading.</source>
        <translation>Pole kanału w serwisie, od %1 do %2, do którego trafia odczyt.</translation>
    </message>
    <message>
        <source>field number</source>
        <translation>numer pola</translation>
    </message>
    <message>
        <source>The URL has field %1 already.</source>
        <translation>Adres URL ma już pole %1.</translation>
    </message>
    <message>
        <source>Set sensor number:</source>
        <translation>Podaj numer czujnika:</translation>
    </message>
    <message>
        <source>The reading that goes into the field, %1 to %2: the URL carries #N, which the device replaces with the value of its sensor N when it sends the request.</source>
        <translation>Odczyt trafiający do pola, od %1 do %2: adres URL zawiera #N, które urządzenie przy wysyłaniu żądania zastępuje wartością swojego czujnika N.</translation>
    </message>
    <message>
        <source>sensor number</source>
        <translation>numer czujnika</translation>
    </message>
    <message>
        <source>Enter time interval at which data will be sent.<byte value="xd"/>
Number 0 cancel automatic sending:</source>
        <translation>Wpisz odstęp czasu, co jaki będą wysyłane dane.<byte value="xd"/>
Liczba 0 wyłącza automatyczne wysyłanie:</translation>
    </message>
    <message>
        <source>In seconds, 0 to %1.</source>
        <translation>W sekundach, od 0 do %1.</translation>
    </message>
    <message>
        <source>interval</source>
        <translation>odstęp czasu</translation>
    </message>
    <message>
        <source>Are you sure to switch the device to UPGRADE mode? It then waits for the Tarvik_upgrade.exe software.</source>
        <translation>Czy na pewno przełączyć urządzenie w tryb UPGRADE? Będzie wtedy czekać na program Tarvik_upgrade.exe.</translation>
    </message>
    <message>
        <source>Upgrade mode</source>
        <translation>Tryb aktualizacji</translation>
    </message>
    <message>
        <source>Enter PIN number:</source>
        <translation>Wpisz PIN:</translation>
    </message>
    <message>
        <source>The SIM card&apos;s PIN: %1 digits.</source>
        <translation>PIN karty SIM, liczba cyfr: %1.</translation>
    </message>
    <message>
        <source>user name</source>
        <translation>nazwa użytkownika</translation>
    </message>
    <message>
        <source>password</source>
        <translation>hasło</translation>
    </message>
    <message>
        <source>The %1 holds a double quote (&quot;), which the device would take as the end of the value. Remove it and try again.</source>
        <translation>Pole „%1” zawiera cudzysłów (&quot;), który urządzenie uznałoby za koniec wartości. Usuń go i spróbuj ponownie.</translation>
    </message>
    <message>
        <source>quoted line of the GPRS parameters (&quot;APN&quot;,&quot;user name&quot;,&quot;password&quot;)</source>
        <translation>wiersz parametrów GPRS w cudzysłowach (&quot;APN&quot;,&quot;user name&quot;,&quot;password&quot;)</translation>
    </message>
    <message>
        <source>Choose a position in the list first.</source>
        <translation>Najpierw wybierz pozycję z listy.</translation>
    </message>
    <message>
        <source>Click an output (OUT0 to OUT4) or type a delay first.</source>
        <translation>Najpierw kliknij wyjście (OUT0 do OUT4) lub wpisz opóźnienie.</translation>
    </message>
    <message>
        <source>Choose the position of the number in the list first.</source>
        <translation>Najpierw wybierz z listy pozycję numeru.</translation>
    </message>
    <message>
        <source>Clear position %1?</source>
        <translation>Wyczyścić pozycję %1?</translation>
    </message>
    <message>
        <source>Enter number of phone numbers in range 1.. 4:</source>
        <translation>Wpisz liczbę numerów telefonów z zakresu 1..4:</translation>
    </message>
    <message>
        <source>number of phone numbers</source>
        <translation>liczba numerów telefonów</translation>
    </message>
    <message>
        <source>The call response is not complete: %1.
Nothing was sent.</source>
        <translation>Reakcja na połączenie jest niepełna: %1.
Nic nie wysłano.</translation>
    </message>
    <message>
        <source>call response</source>
        <translation>reakcja na połączenie</translation>
    </message>
    <message>
        <source>text</source>
        <comment>the notification text, named in the too-long message</comment>
        <translation>tekst</translation>
    </message>
</context>
<context>
    <name>TLazSerial</name>
    <message>
        <source>No port name given.</source>
        <translation>Nie podano nazwy portu.</translation>
    </message>
    <message>
        <source>Could not open device %1</source>
        <translation>Nie można otworzyć urządzenia %1</translation>
    </message>
    <message>
        <source>Could not read from device %1</source>
        <translation>Nie można czytać z urządzenia %1</translation>
    </message>
    <message>
        <source>The port is closed.</source>
        <translation>Port jest zamknięty.</translation>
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
        <translation>P&amp;rofil</translation>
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
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
</context>
<context>
    <name>TSession</name>
    <message>
        <source>The command holds a line break, which would split it into two commands on the device.</source>
        <translation>Polecenie zawiera podział wiersza, przez który urządzenie rozdzieliłoby je na dwa polecenia.</translation>
    </message>
    <message>
        <source>Nothing was sent. Write the text on one line.</source>
        <translation>Nic nie wysłano. Wpisz tekst w jednym wierszu.</translation>
    </message>
    <message>
        <source>Could not write to device %1</source>
        <translation>Nie można zapisać do urządzenia %1</translation>
    </message>
    <message>
        <source>The command was not sent.</source>
        <translation>Polecenie nie zostało wysłane.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n changes confirmed by the device.</source>
        <translation>
            <numerusform>Urządzenie potwierdziło zmiany: %1 z %n.</numerusform>
            <numerusform>Urządzenie potwierdziło zmiany: %1 z %n.</numerusform>
            <numerusform>Urządzenie potwierdziło zmiany: %1 z %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Did not take: %2 (the device&apos;s answers are in the console).</source>
        <translation>%1 Nie przyjęło: %2 (odpowiedzi urządzenia są w konsoli).</translation>
    </message>
</context>
<context>
    <name>TSessionLog</name>
    <message>
        <source>Could not open the log file %1</source>
        <translation>Nie można otworzyć pliku dziennika %1</translation>
    </message>
    <message>
        <source>%1
Logging is off.</source>
        <translation>%1
Zapis dziennika jest wyłączony.</translation>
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
    <message>
        <source>Values shown</source>
        <translation>Pokazywane wartości</translation>
    </message>
    <message>
        <source>Time shown</source>
        <translation>Pokazywany czas</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Wykres</translation>
    </message>
</context>
</TS>
