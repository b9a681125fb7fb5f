<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>LanguageMenu</name>
    <message>
        <source>语言(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>下次启动程序时使用所选的语言。</source>
        <translation>The chosen language is used from the next start of the program.</translation>
    </message>
</context>
<context>
    <name>LanguageOption</name>
    <message>
        <source>界面语言：zh（中文）或 en（英文）。</source>
        <translation>Language of the user interface: zh (Chinese) or en (English).</translation>
    </message>
</context>
</TS>
