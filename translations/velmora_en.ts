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
    <name>TAdjustForm</name>
    <message>
        <source>点的数目</source>
        <translation>Number of points</translation>
    </message>
    <message>
        <source>方向修正</source>
        <translation>Direction correction</translation>
    </message>
</context>
<context>
    <name>TBackgroundLevelForm</name>
    <message>
        <source>修正</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>无修正, 使用所有尺寸</source>
        <translation>No correction, use all values</translation>
    </message>
    <message>
        <source>L测量-L背景&gt;3 dB(荷兰)</source>
        <translation>L measured - L background &gt; 3 dB (Netherlands)</translation>
    </message>
    <message>
        <source>L测量-L背景&gt;6 dB(IEC)</source>
        <translation>L measured - L background &gt; 6 dB (IEC)</translation>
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
    <name>TFCatalogueForm</name>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>增加产品信息</source>
        <translation>Add product information</translation>
    </message>
    <message>
        <source>增加测量数据</source>
        <translation>Add measurement data</translation>
    </message>
    <message>
        <source>复制项目</source>
        <translation>Copy entry</translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation>Remove entry</translation>
    </message>
</context>
<context>
    <name>TGeneralForm</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>制造商</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>输入日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>粗糙度系数</source>
        <translation>Roughness length</translation>
    </message>
    <message>
        <source>水平轴的高度</source>
        <translation>Hub height</translation>
    </message>
    <message>
        <source>转子直径</source>
        <translation>Rotor diameter</translation>
    </message>
    <message>
        <source>切入速度</source>
        <translation>Cut-in speed</translation>
    </message>
    <message>
        <source>切出速度</source>
        <translation>Cut-out speed</translation>
    </message>
    <message>
        <source>噪音模式</source>
        <translation>Noise modes</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>R1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>气压</source>
        <translation>Air pressure</translation>
    </message>
    <message>
        <source>参考频谱</source>
        <translation>Reference spectrum</translation>
    </message>
    <message>
        <source>增加图片</source>
        <translation>Add picture</translation>
    </message>
    <message>
        <source>删除图片</source>
        <translation>Remove picture</translation>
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
    <name>TMeasureForm</name>
    <message>
        <source>测量类型</source>
        <translation>Measurement type</translation>
    </message>
    <message>
        <source>A计权</source>
        <translation>A-weighted</translation>
    </message>
    <message>
        <source>线性 (Linear)</source>
        <translation>Linear</translation>
    </message>
</context>
<context>
    <name>TPointPage</name>
    <message>
        <source>增加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>增加测量点</source>
        <translation>Add measured point</translation>
    </message>
    <message>
        <source>增加背景点</source>
        <translation>Add background point</translation>
    </message>
    <message>
        <source>删除测量点</source>
        <translation>Remove measured point</translation>
    </message>
    <message>
        <source>删除背景点</source>
        <translation>Remove background point</translation>
    </message>
    <message>
        <source>测量数据</source>
        <translation>Measured data</translation>
    </message>
    <message>
        <source>背景数据</source>
        <translation>Background data</translation>
    </message>
</context>
<context>
    <name>TProductInfoForm</name>
    <message>
        <source>风速</source>
        <translation>Wind speed</translation>
    </message>
    <message>
        <source>Lw</source>
        <translation>Lw</translation>
    </message>
    <message>
        <source>功率</source>
        <translation>Power</translation>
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
