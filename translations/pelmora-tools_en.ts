<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CommandLines</name>
    <message numerus="yes">
        <source>The %1%2 must be %n digits.</source>
        <translation>
            <numerusform>The %1%2 must be %n digit.</numerusform>
            <numerusform>The %1%2 must be %n digits.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message numerus="yes">
        <source>The %1 is %2 bytes long; the device keeps at most %n bytes.</source>
        <translation>
            <numerusform>The %1 is %2 bytes long; the device keeps at most %n byte.</numerusform>
            <numerusform>The %1 is %2 bytes long; the device keeps at most %n bytes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFormProgram</name>
    <message numerus="yes">
        <source>The device did not confirm the new code: its settings did not come within %n seconds.
Its answer is in the console.</source>
        <translation>
            <numerusform>The device did not confirm the new code: its settings did not come within %n second.
Its answer is in the console.</numerusform>
            <numerusform>The device did not confirm the new code: its settings did not come within %n seconds.
Its answer is in the console.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
    … and %n before them</source>
        <translation>
            <numerusform>
    … and %n before them</numerusform>
            <numerusform>
    … and %n before them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The port %1 was closed before the device answered the last %n lines sent:%2

The device may not have received them. Open the port to see the device&apos;s state, and send again what is missing.</source>
        <translation>
            <numerusform>The port %1 was closed before the device answered the last line sent:%2

The device may not have received it. Open the port to see the device&apos;s state, and send again what is missing.</numerusform>
            <numerusform>The port %1 was closed before the device answered the last %n lines sent:%2

The device may not have received them. Open the port to see the device&apos;s state, and send again what is missing.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TSession</name>
    <message numerus="yes">
        <source>%1 of %n changes confirmed by the device.</source>
        <translation>
            <numerusform>%1 of %n changes confirmed by the device.</numerusform>
            <numerusform>%1 of %n changes confirmed by the device.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTrendsWindow</name>
    <message numerus="yes">
        <source>%n samples</source>
        <translation>
            <numerusform>%n sample</numerusform>
            <numerusform>%n samples</numerusform>
        </translation>
    </message>
</context>
</TS>
