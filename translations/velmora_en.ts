<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>HelpFile</name>
    <message>
        <source>找不到帮助文件 %1</source>
        <translation>Help file not found: %1</translation>
    </message>
</context>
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
<context>
    <name>TComparisonChartTexts</name>
    <message>
        <source>轮毂高度的风速 [m/s]</source>
        <translation>Wind speed at hub height [m/s]</translation>
    </message>
    <message>
        <source>10 米高度的风速 [m/s]</source>
        <translation>Wind speed at 10 m [m/s]</translation>
    </message>
    <message>
        <source>频率 [Hz]</source>
        <translation>Frequency [Hz]</translation>
    </message>
    <message>
        <source>相对频谱 [dB]</source>
        <translation>Relative spectrum [dB]</translation>
    </message>
</context>
<context>
    <name>TComparisonSeries</name>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>目录</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>后退(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>前进(&amp;F)</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>目录(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>查找(&amp;S):</source>
        <translation>&amp;Search:</translation>
    </message>
</context>
<context>
    <name>TResultsChartTexts</name>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>噪声</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>功率</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>修正 Lp</source>
        <translation>Corrected Lp</translation>
    </message>
    <message>
        <source>背景 Lp</source>
        <translation>Background Lp</translation>
    </message>
    <message>
        <source>水平轴的高度 Lp</source>
        <translation>Lp at hub height</translation>
    </message>
    <message>
        <source>轴的高度</source>
        <translation>at hub height</translation>
    </message>
    <message>
        <source>多项式的背景 Lp</source>
        <translation>Background Lp polynomial</translation>
    </message>
    <message>
        <source>多项式的Lp</source>
        <translation>Lp polynomial</translation>
    </message>
    <message>
        <source>风速 [m/s]</source>
        <translation>Wind speed [m/s]</translation>
    </message>
</context>
</TS>
