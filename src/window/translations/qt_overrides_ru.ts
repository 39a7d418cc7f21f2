<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A few of Qt's own texts in Russian where Qt's translation leaves them
     in English; loaded over qtbase_ru.qm. Written by hand. -->
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>QShortcut</name>
    <message>
        <source>Return</source>
        <translation>Ввод</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
</TS>
