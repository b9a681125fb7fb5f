<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AtomicFile</name>
    <message>
        <source>无法写入 %s: %s</source>
        <translation>Cannot write %s: %s</translation>
    </message>
    <message>
        <source>这是一个指向不存在的档案的符号链接</source>
        <translation>it is a symbolic link to a missing file</translation>
    </message>
    <message>
        <source>这是一个符号链接的循环</source>
        <translation>it is a loop of symbolic links</translation>
    </message>
</context>
<context>
    <name>CatalogueFileRead</name>
    <message>
        <source>档案 %1 的版本 %2 未知，没有读取任何项目。</source>
        <translation>The file %1 has the unknown version %2; no entries were read.</translation>
    </message>
    <message numerus="yes">
        <source>档案 %1 已损坏，只读取了损坏处之前的 %n 个完整项目。</source>
        <translation>
            <numerusform>The file %1 is damaged; only the %n complete entry before the damage was read.</numerusform>
            <numerusform>The file %1 is damaged; only the %n complete entries before the damage were read.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CatalogueTexts</name>
    <message>
        <source>新的涡轮机</source>
        <translation>New turbine</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy of </translation>
    </message>
    <message>
        <source>倍频程</source>
        <translation>Octave</translation>
    </message>
    <message>
        <source>1/3倍频程</source>
        <translation>Third octave</translation>
    </message>
    <message>
        <source>产品信息</source>
        <translation>Product information</translation>
    </message>
    <message>
        <source>测量</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>当打开要求的文档时出现错误</source>
        <translation>An error occurred while opening the requested document</translation>
    </message>
</context>
<context>
    <name>ErrorText</name>
    <message>
        <source>字符串长度 %1 超过上限 %2。</source>
        <translation>String length %1 exceeds the maximum of %2.</translation>
    </message>
    <message>
        <source>字符大小不符</source>
        <translation>Unexpected character size</translation>
    </message>
    <message>
        <source>应为标头 &quot;%1&quot;, 但找到的是 &quot;%2&quot;。</source>
        <translation>Expected header &quot;%1&quot; but found &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>数据块的大小为负数。</source>
        <translation>Negative block size found.</translation>
    </message>
    <message>
        <source>数据块大小 %1 超过上限 %2。</source>
        <translation>Block size %1 exceeds the maximum of %2.</translation>
    </message>
    <message>
        <source>数据流短于应有的数据。</source>
        <translation>The stream is shorter than the data it should hold.</translation>
    </message>
    <message>
        <source>数据流读取错误</source>
        <translation>Stream read error</translation>
    </message>
    <message>
        <source>数据流写入错误</source>
        <translation>Stream write error</translation>
    </message>
    <message>
        <source>项目数 %1 超过了档案中剩余的数据。</source>
        <translation>Entry count %1 exceeds the data left in the file.</translation>
    </message>
    <message>
        <source>数量 %1 超过了数据流中剩余的数据。</source>
        <translation>Count %1 exceeds the data left in the stream.</translation>
    </message>
    <message>
        <source>项目 %1 的记录无法读取。</source>
        <translation>The record of entry %1 cannot be read.</translation>
    </message>
    <message>
        <source>无法读取目录 %1: 只读取了 %3 个字节中的 %2 个。</source>
        <translation>Cannot read the catalogue %1: %2 of %3 bytes read.</translation>
    </message>
    <message>
        <source>无法写入目录 %1: %2</source>
        <translation>Cannot write the catalogue %1: %2</translation>
    </message>
    <message>
        <source>目录名称有 %1 个字符; 档案最多只能读回 %2 个。</source>
        <translation>The catalogue name holds a text of %1 characters; at most %2 can be read back from the file.</translation>
    </message>
    <message>
        <source>项目 %1 的备注中有一段 %2 个字符的文本; 档案最多只能读回 %3 个。</source>
        <translation>Entry %1 (notes) holds a text of %2 characters; at most %3 can be read back from the file.</translation>
    </message>
    <message>
        <source>项目 %1 有一段 %2 个字符的文本; 档案最多只能读回 %3 个。</source>
        <translation>Entry %1 holds a text of %2 characters; at most %3 can be read back from the file.</translation>
    </message>
    <message>
        <source>图片不完整。</source>
        <translation>The picture is cut short.</translation>
    </message>
    <message>
        <source>图片不是位图 (BMP)。</source>
        <translation>The picture is no bitmap.</translation>
    </message>
    <message>
        <source>图片的位图标头未知。</source>
        <translation>The picture has an unknown bitmap header.</translation>
    </message>
    <message>
        <source>图片大于 16384 x 16384 像素。</source>
        <translation>The picture is larger than 16384 x 16384 pixels.</translation>
    </message>
    <message>
        <source>不支持图片的位图格式。</source>
        <translation>The picture&apos;s bitmap format is not supported.</translation>
    </message>
    <message>
        <source>图片的像素太多。</source>
        <translation>The picture has too many pixels.</translation>
    </message>
    <message>
        <source>图片声明的字节数多于档案所含的。</source>
        <translation>The picture claims more bytes than the file holds.</translation>
    </message>
    <message>
        <source>图片的数据没有结尾。</source>
        <translation>The picture&apos;s data have no end.</translation>
    </message>
    <message>
        <source>图片的数据短于其尺寸所需。</source>
        <translation>The picture&apos;s data are too short for its size.</translation>
    </message>
    <message numerus="yes">
        <source>应读取 %n 个字节, 但只读到 %2 个。</source>
        <translation>
            <numerusform>Expected %n byte, read %2.</numerusform>
            <numerusform>Expected %n bytes, read %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>应写入 %n 个字节, 但只写入了 %2 个。</source>
        <translation>
            <numerusform>Expected to write %n byte, wrote %2.</numerusform>
            <numerusform>Expected to write %n bytes, wrote %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileErrorText</name>
    <message>
        <source>它是一个文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>它是一个命名管道</source>
        <translation>it is a named pipe</translation>
    </message>
    <message>
        <source>它是一个设备</source>
        <translation>it is a device</translation>
    </message>
    <message>
        <source>它是一个套接字</source>
        <translation>it is a socket</translation>
    </message>
    <message>
        <source>它是指向不存在档案的符号链接</source>
        <translation>it is a symbolic link to a file that does not exist</translation>
    </message>
    <message>
        <source>它的符号链接形成了循环</source>
        <translation>its symbolic links form a loop</translation>
    </message>
    <message>
        <source>它不是普通档案</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>不能打开档案 %1：%2。</source>
        <translation>Cannot open the file %1: %2.</translation>
    </message>
    <message>
        <source>不能读取档案 %1。</source>
        <translation>Cannot read the file %1.</translation>
    </message>
    <message>
        <source>不能写入档案. 档案 %1 是只读的。</source>
        <translation>Cannot write the file. The file %1 is read-only.</translation>
    </message>
    <message>
        <source>不能保存到 %1：%2，不能被替换。</source>
        <translation>Cannot save to %1: %2, it cannot be replaced.</translation>
    </message>
    <message>
        <source>不能保存档案 %1：%2。</source>
        <translation>Cannot save the file %1: %2.</translation>
    </message>
    <message>
        <source>不能保存档案 %1。</source>
        <translation>Cannot save the file %1.</translation>
    </message>
</context>
<context>
    <name>FileStream</name>
    <message>
        <source>无法建立档案 &quot;%s&quot;: %s</source>
        <translation>Cannot create file &quot;%s&quot;: %s</translation>
    </message>
    <message>
        <source>无法打开档案 &quot;%s&quot;: %s</source>
        <translation>Cannot open file &quot;%s&quot;: %s</translation>
    </message>
    <message>
        <source>无法改变档案 &quot;%s&quot; 的大小: %s</source>
        <translation>Cannot change the size of &quot;%s&quot;: %s</translation>
    </message>
</context>
<context>
    <name>FileUtilities</name>
    <message>
        <source>不能写入档案. 档案 %s 是只读的。</source>
        <translation>Cannot write the file. The file %s is read-only.</translation>
    </message>
    <message>
        <source>无法找到需要打开的档案 %s。</source>
        <translation>Cannot find the file %s to open.</translation>
    </message>
    <message>
        <source>它是一个符号链接; 请删除它或设定 TEMP</source>
        <translation>it is a symbolic link; remove it or set TEMP</translation>
    </message>
    <message>
        <source>它不是目录; 请删除它或设定 TEMP</source>
        <translation>it is not a directory; remove it or set TEMP</translation>
    </message>
    <message>
        <source>它属于另一个用户 (uid %u); 请让它被删除或设定 TEMP</source>
        <translation>it belongs to another user (uid %u); have it removed or set TEMP</translation>
    </message>
    <message>
        <source>不能建立临时磁盘路径 %s: %s</source>
        <translation>Cannot create the temporary directory %s: %s</translation>
    </message>
</context>
<context>
    <name>GisTexts</name>
    <message>
        <source>未知的坐标系: %1</source>
        <translation>Unknown coordinate system: %1</translation>
    </message>
    <message>
        <source>坐标系 %1 (%2) 不是投影坐标系: 计算需要以米为单位的投影坐标系</source>
        <translation>The coordinate system %1 (%2) is not projected: the calculation needs a projected coordinate system in metres</translation>
    </message>
    <message>
        <source>坐标系 %1 (%2) 的单位是 %3, 不是米: 计算需要以米为单位的投影坐标系</source>
        <translation>The coordinate system %1 (%2) is in %3, not in metres: the calculation needs a projected coordinate system in metres</translation>
    </message>
    <message>
        <source>无法从坐标系 %1 转换到 %2</source>
        <translation>Cannot transform from the coordinate system %1 to %2</translation>
    </message>
    <message>
        <source>点 (%1, %2) 无法转换坐标</source>
        <translation>The point (%1, %2) cannot be transformed</translation>
    </message>
    <message>
        <source>无法写入 %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>无法读取 %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1: 不认识的文件格式 (按扩展名)</source>
        <translation>%1: unknown file format (by its extension)</translation>
    </message>
    <message>
        <source>%1: ESRI ASCII 网格每个文件只能存一个风速</source>
        <translation>%1: an ESRI ASCII grid holds one wind speed per file</translation>
    </message>
    <message>
        <source>%1 不是噪声图的图块</source>
        <translation>%1 is not a tile of a noise map</translation>
    </message>
    <message>
        <source>%1 与 %2 不属于同一张噪声图 (网格、风速或坐标系不同)</source>
        <translation>%1 and %2 are not of the same noise map (grid, wind speeds or coordinate system differ)</translation>
    </message>
    <message>
        <source>图块 %1 与 %2 重叠</source>
        <translation>The tiles %1 and %2 overlap</translation>
    </message>
    <message>
        <source>缺少图块: 行 %1 没有数据</source>
        <translation>A tile is missing: no tile has the rows %1</translation>
    </message>
    <message>
        <source>缺少图块: 图块 %1 说明噪声图还有更多的行</source>
        <translation>A tile is missing: tile %1 says the noise map has more rows</translation>
    </message>
    <message>
        <source>%1: 这种格式需要布局的坐标系 (&quot;crs&quot;)</source>
        <translation>%1: this format needs the layout&apos;s coordinate system (&quot;crs&quot;)</translation>
    </message>
    <message>
        <source>%1 不是可用的高程模型 (需要一个波段和不旋转的地理变换)</source>
        <translation>%1 is no usable elevation model (it needs a band and a geotransform without rotation)</translation>
    </message>
    <message>
        <source>高程模型 %1 太大</source>
        <translation>The elevation model %1 is too large</translation>
    </message>
    <message>
        <source>%1 (%2, %3) 在高程模型 %4 之外</source>
        <translation>%1 (%2, %3) lies outside the elevation model %4</translation>
    </message>
    <message>
        <source>%1 (%2, %3) 处高程模型 %4 没有数值</source>
        <translation>The elevation model %4 has no value at %1 (%2, %3)</translation>
    </message>
    <message>
        <source>网格点</source>
        <translation>grid node</translation>
    </message>
    <message>
        <source>风力发电机 %1</source>
        <translation>turbine %1</translation>
    </message>
    <message>
        <source>接收点 %1</source>
        <translation>receiver %1</translation>
    </message>
    <message>
        <source>未知的字段映射: %1</source>
        <translation>Unknown member of the field mapping: %1</translation>
    </message>
    <message>
        <source>%1 没有图层 %2</source>
        <translation>%1 has no layer %2</translation>
    </message>
    <message>
        <source>%1 没有字段 %2 (映射到 %3)</source>
        <translation>%1 has no field %2 (mapped to %3)</translation>
    </message>
    <message>
        <source>风力发电机需要项目的名称和类型: 映射 entryName 和 entryType 或者给出项目</source>
        <translation>Turbines need the name and type of their entry: map entryName and entryType or give the entry</translation>
    </message>
    <message>
        <source>%1 没有坐标系: 请给出其坐标系</source>
        <translation>%1 has no coordinate system: name its coordinate system</translation>
    </message>
    <message>
        <source>%1: 要素 %2 不是点</source>
        <translation>%1: feature %2 is not a point</translation>
    </message>
    <message>
        <source>%1: 要素 %3 的字段 %2 不是可用的数值: &quot;%4&quot;</source>
        <translation>%1: the field %2 of feature %3 is no usable number: &quot;%4&quot;</translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <source>找不到帮助文件 %1</source>
        <translation>Help file not found: %1</translation>
    </message>
</context>
<context>
    <name>ImmissionTexts</name>
    <message>
        <source>噪声地图: 风速 %1 m/s</source>
        <translation>Noise map: wind speed %1 m/s</translation>
    </message>
    <message>
        <source>声级 dB(A)</source>
        <translation>Level dB(A)</translation>
    </message>
    <message>
        <source>等值线</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>网格间距</source>
        <translation>Grid spacing</translation>
    </message>
    <message>
        <source>本地坐标 (m)</source>
        <translation>Local coordinates (m)</translation>
    </message>
    <message>
        <source>坐标系</source>
        <translation>Coordinate system</translation>
    </message>
    <message>
        <source>北</source>
        <translation>N</translation>
    </message>
    <message>
        <source>噪声预测</source>
        <translation>Noise prediction</translation>
    </message>
    <message>
        <source>ISO 9613-2 一般方法, 顺风条件</source>
        <translation>ISO 9613-2 general method, downwind conditions</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>传播条件</source>
        <translation>Propagation conditions</translation>
    </message>
    <message>
        <source>风力发电机</source>
        <translation>Wind turbines</translation>
    </message>
    <message>
        <source>接收点</source>
        <translation>Receivers</translation>
    </message>
    <message>
        <source>计算所用声功率级 LwA [dB(A)]</source>
        <translation>Sound power levels LwA used in the calculation [dB(A)]</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>各风力发电机的贡献</source>
        <translation>Contribution of each wind turbine</translation>
    </message>
    <message>
        <source>方法说明</source>
        <translation>Notes on the method</translation>
    </message>
    <message>
        <source>气温 [°C]</source>
        <translation>Air temperature [°C]</translation>
    </message>
    <message>
        <source>相对湿度 [%]</source>
        <translation>Relative humidity [%]</translation>
    </message>
    <message>
        <source>气压 [kPa]</source>
        <translation>Air pressure [kPa]</translation>
    </message>
    <message>
        <source>地面因子 G 声源区</source>
        <translation>Ground factor G, source region</translation>
    </message>
    <message>
        <source>地面因子 G 中间区</source>
        <translation>Ground factor G, middle region</translation>
    </message>
    <message>
        <source>地面因子 G 接收区</source>
        <translation>Ground factor G, receiver region</translation>
    </message>
    <message>
        <source>气象修正 C0 [dB]</source>
        <translation>Meteorological correction C0 [dB]</translation>
    </message>
    <message>
        <source>风速参考高度</source>
        <translation>Wind speed reference height</translation>
    </message>
    <message>
        <source>轮毂高度</source>
        <translation>Hub height</translation>
    </message>
    <message>
        <source>10 米标准高度</source>
        <translation>Standardised 10 m height</translation>
    </message>
    <message>
        <source>不确定度余量 [dB]</source>
        <translation>Uncertainty margin [dB]</translation>
    </message>
    <message>
        <source>结果指标</source>
        <translation>Result quantity</translation>
    </message>
    <message>
        <source>LAT(DW) [dB(A)]</source>
        <translation>LAT(DW) [dB(A)]</translation>
    </message>
    <message>
        <source>LAT(LT) [dB(A)]</source>
        <translation>LAT(LT) [dB(A)]</translation>
    </message>
    <message>
        <source>LA90 = LAeq - 2 dB [dB(A)]</source>
        <translation>LA90 = LAeq - 2 dB [dB(A)]</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>X [米]</source>
        <translation>X [m]</translation>
    </message>
    <message>
        <source>Y [米]</source>
        <translation>Y [m]</translation>
    </message>
    <message>
        <source>地面高程 [米]</source>
        <translation>Ground elevation [m]</translation>
    </message>
    <message>
        <source>目录条目</source>
        <translation>Catalogue entry</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>轮毂高度 [米]</source>
        <translation>Hub height [m]</translation>
    </message>
    <message>
        <source>高度 [米]</source>
        <translation>Height [m]</translation>
    </message>
    <message>
        <source>限值 [dB(A)]</source>
        <translation>Limit [dB(A)]</translation>
    </message>
    <message>
        <source>风速 [m/s]</source>
        <translation>Wind speed [m/s]</translation>
    </message>
    <message>
        <source>总计</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>* 超过限值</source>
        <translation>* over the limit</translation>
    </message>
    <message>
        <source>随风速变化的限值</source>
        <translation>Limits varying with wind speed</translation>
    </message>
    <message>
        <source>LfT = LwA + Dc - (Adiv + Aatm + Agr), Dc = 0 (风力发电机按全向声源处理); 各频带声级能量叠加, 减去 Cmet 后再对所有风力发电机能量叠加。</source>
        <translation>LfT = LwA + Dc - (Adiv + Aatm + Agr), Dc = 0 (wind turbines treated as omnidirectional sources); the band levels are summed energetically, Cmet is subtracted, then the levels of all wind turbines are summed energetically.</translation>
    </message>
    <message>
        <source>屏障衰减 Abar 和其他衰减 Amisc 未计入模型。</source>
        <translation>Barrier attenuation Abar and miscellaneous attenuation Amisc are not modelled.</translation>
    </message>
    <message>
        <source>该方法声明的精度 (±3 dB) 仅适用于声源和接收点平均高度不超过 30 米、距离不超过 1 公里的情况, 因此不涵盖风力发电机。</source>
        <translation>The stated accuracy of the method (±3 dB) applies only to mean heights of source and receiver up to 30 m and distances up to 1 km, so it does not cover wind turbines.</translation>
    </message>
    <message>
        <source>31.5 Hz 频带低于该方法的频率范围: 它以自身的 ISO 9613-1 大气吸收计算, 并采用 63 Hz 频带的地面衰减项。</source>
        <translation>The 31.5 Hz band lies below the frequency range of the method: it is calculated with its own ISO 9613-1 atmospheric absorption and the ground terms of the 63 Hz band.</translation>
    </message>
    <message>
        <source>声功率频谱: 目录条目的相对频谱归一化为总和 0 dB, 1/3 倍频程按倍频程能量叠加。</source>
        <translation>Sound power spectrum: the relative spectrum of the catalogue entry normalised to sum to 0 dB, one-third octaves summed energetically per octave.</translation>
    </message>
    <message>
        <source>目录中找不到该条目</source>
        <translation>The entry is not in the catalogue</translation>
    </message>
    <message>
        <source>该条目没有此模式</source>
        <translation>The entry has no such mode</translation>
    </message>
    <message>
        <source>该条目没有频谱</source>
        <translation>The entry has no spectrum</translation>
    </message>
    <message>
        <source>气温低于绝对零度</source>
        <translation>Air temperature below absolute zero</translation>
    </message>
    <message>
        <source>相对湿度不在 0 到 100 % 之间</source>
        <translation>Relative humidity not between 0 and 100 %</translation>
    </message>
    <message>
        <source>气压必须大于 0</source>
        <translation>Air pressure must be above 0</translation>
    </message>
    <message>
        <source>地面因子 G 不在 0 到 1 之间</source>
        <translation>Ground factor G not between 0 and 1</translation>
    </message>
    <message>
        <source>轮毂高度必须大于 0</source>
        <translation>Hub height must be above 0</translation>
    </message>
    <message>
        <source>模式必须从 1 开始</source>
        <translation>Modes start at 1</translation>
    </message>
    <message>
        <source>接收点高度不能为负</source>
        <translation>Receiver height cannot be negative</translation>
    </message>
    <message>
        <source>数值无效</source>
        <translation>Invalid value</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>布局无法计算</source>
        <translation>The layout cannot be calculated</translation>
    </message>
    <message>
        <source>不完整</source>
        <translation>incomplete</translation>
    </message>
    <message>
        <source>不完整: 缺少下列风力发电机的贡献</source>
        <translation>incomplete: the contributions of these turbines are missing</translation>
    </message>
    <message>
        <source>未计入的风力发电机</source>
        <translation>Turbines left out</translation>
    </message>
    <message>
        <source>原因</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>含未保存的修改</source>
        <translation>with unsaved changes</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>saved</translation>
    </message>
    <message>
        <source>目录状态</source>
        <translation>Catalogue state</translation>
    </message>
    <message>
        <source>所用条目摘要 (SHA-256)</source>
        <translation>Digest of the entries used (SHA-256)</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>气温或相对湿度超出大气吸收公式的适用范围 (-20 至 50 °C, 10 至 100 %), 大气吸收按公式外推计算。</source>
        <translation>The temperature or relative humidity lies outside the range of the air absorption formulas (-20 to 50 °C, 10 to 100 %); the absorption is extrapolated from them.</translation>
    </message>
    <message>
        <source>下列风力发电机的条目粗糙度没有风廓线 (0 或不小于 10 米): 其声级按轮毂高度风速给出, 而非 10 米风速</source>
        <translation>The roughness of these turbines&apos; entries has no wind profile (0, or 10 m and more): their levels are given against the hub-height wind speed, not the 10 m speed</translation>
    </message>
    <message>
        <source>切入与切出风速之间缺少声功率级</source>
        <translation>no sound power level between the cut-in and cut-out wind speeds</translation>
    </message>
    <message>
        <source>附录: 风速 %1 m/s 时的各传播路径</source>
        <translation>Appendix: every path at a wind speed of %1 m/s</translation>
    </message>
    <message>
        <source>d 直线距离, dp 地面投影距离, hs 声源高度, hr 接收点高度; 每个倍频程: Adiv 几何发散, Aatm 大气吸收, Agr 地面效应, LfT = LwA - (Adiv + Aatm + Agr)</source>
        <translation>d direct distance, dp distance projected on the ground, hs source height, hr receiver height; per octave band: Adiv geometrical divergence, Aatm atmospheric absorption, Agr ground effect, LfT = LwA - (Adiv + Aatm + Agr)</translation>
    </message>
    <message>
        <source>只列出超过或最接近限值的 %1 个接收点 (共 %2 个); 其余见 predict --json 输出</source>
        <translation>Only the %1 receivers over or nearest their limits are shown (of %2); the others are in the output of predict --json</translation>
    </message>
    <message>
        <source>各接收点声级随风速的变化</source>
        <translation>Level against wind speed per receiver</translation>
    </message>
    <message>
        <source>平面图</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>地面高程取自高程模型; ISO 9613-2 的地面区域仍按平坦地面计算, 未考虑地形屏障和凹形地面修正。</source>
        <translation>The ground elevations come from the elevation model; the ground regions of ISO 9613-2 remain flat-ground terms, and neither terrain screening nor corrections for concave ground are applied.</translation>
    </message>
    <message numerus="yes">
        <source>另有 %n 个名称因图面空间不足未标注</source>
        <translation>
            <numerusform>%n more name is not shown for lack of room on the plan</numerusform>
            <numerusform>%n more names are not shown for lack of room on the plan</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImmissionWords</name>
    <message>
        <source>风力发电机</source>
        <translation>Wind turbine</translation>
    </message>
</context>
<context>
    <name>JsonDuplicateKey</name>
    <message>
        <source>%s: 成员名称重复 (&quot;%s&quot; 在同一个对象中出现了两次)</source>
        <translation>%s: duplicate member name (&quot;%s&quot; stands twice in one object)</translation>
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
    <name>ModePlanTexts</name>
    <message>
        <source>运行模式优化</source>
        <translation>Operating-mode optimisation</translation>
    </message>
    <message>
        <source>停机</source>
        <translation>off</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>无限值功率 (kW)</source>
        <translation>Unconstrained power (kW)</translation>
    </message>
    <message>
        <source>逐步降噪功率 (kW)</source>
        <translation>Greedy power (kW)</translation>
    </message>
    <message>
        <source>计划功率 (kW)</source>
        <translation>Planned power (kW)</translation>
    </message>
    <message>
        <source>固定</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>测量</source>
        <translation>measured</translation>
    </message>
    <message>
        <source>无可行计划: 即使所有风力发电机以最安静的方式运行</source>
        <translation>No plan: over the limit even with every turbine at its quietest</translation>
    </message>
    <message>
        <source>超出 (dB)</source>
        <translation>excess (dB)</translation>
    </message>
    <message>
        <source>只在整数风速下检查限值 (在两个整数风速之间声功率可能更高); 每个限值下保留 %1 dB 的余量。</source>
        <translation>The limits are checked at the whole wind speeds (the sound power may be higher between two of them); the plan keeps %1 dB below every limit.</translation>
    </message>
    <message>
        <source>停机的风力发电机-风速: %1</source>
        <translation>Turbine-speeds shut down: %1</translation>
    </message>
    <message>
        <source>年发电量</source>
        <translation>Annual energy</translation>
    </message>
    <message>
        <source>无限值 %1 MWh, 按计划 %2 MWh, 损失 %3 MWh (%4 %); 限值适用于全年的 %5 %</source>
        <translation>unconstrained %1 MWh, with the plan %2 MWh, loss %3 MWh (%4 %); the limits hold for %5 % of the year</translation>
    </message>
    <message>
        <source>无需计划</source>
        <translation>nothing to plan</translation>
    </message>
    <message>
        <source>最优</source>
        <translation>optimal</translation>
    </message>
    <message>
        <source>与最优相差不超过 %1 %</source>
        <translation>within %1 % of the optimum</translation>
    </message>
    <message>
        <source>无可行计划</source>
        <translation>no plan</translation>
    </message>
</context>
<context>
    <name>PrintWTModel</name>
    <message>
        <source>, 第 ## 页</source>
        <translation>, page ##</translation>
    </message>
</context>
<context>
    <name>ReportFormat</name>
    <message>
        <source>一月</source>
        <translation>January</translation>
    </message>
    <message>
        <source>二月</source>
        <translation>February</translation>
    </message>
    <message>
        <source>三月</source>
        <translation>March</translation>
    </message>
    <message>
        <source>四月</source>
        <translation>April</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>May</translation>
    </message>
    <message>
        <source>六月</source>
        <translation>June</translation>
    </message>
    <message>
        <source>七月</source>
        <translation>July</translation>
    </message>
    <message>
        <source>八月</source>
        <translation>August</translation>
    </message>
    <message>
        <source>九月</source>
        <translation>September</translation>
    </message>
    <message>
        <source>十月</source>
        <translation>October</translation>
    </message>
    <message>
        <source>十一月</source>
        <translation>November</translation>
    </message>
    <message>
        <source>十二月</source>
        <translation>December</translation>
    </message>
    <message>
        <source>%3年%5月%1日 %4</source>
        <translation>%1 %2 %3, %4</translation>
    </message>
    <message>
        <source>%1/%2/%3</source>
        <translation>%2/%3/%1</translation>
    </message>
</context>
<context>
    <name>SmallFile</name>
    <message>
        <source>这是一个文件夹, 不是普通档案</source>
        <translation>it is a directory, not a regular file</translation>
    </message>
    <message>
        <source>这是一个管道 (FIFO), 不是普通档案</source>
        <translation>it is a FIFO, not a regular file</translation>
    </message>
    <message>
        <source>这是一个设备, 不是普通档案</source>
        <translation>it is a device, not a regular file</translation>
    </message>
    <message>
        <source>这是一个套接字, 不是普通档案</source>
        <translation>it is a socket, not a regular file</translation>
    </message>
    <message>
        <source>这不是普通档案</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>档案大于 %s 的上限</source>
        <translation>the file is larger than the limit of %s</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>磁盘空间不足</source>
        <translation>not enough disk space</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>档案系统是只读的</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>档案或文件夹不存在</source>
        <translation>the file or folder does not exist</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>this is a folder</translation>
    </message>
    <message>
        <source>档案超过了允许的大小</source>
        <translation>the file is larger than allowed</translation>
    </message>
    <message>
        <source>档案名称太长</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>符号链接太多或形成了循环</source>
        <translation>too many symbolic links, or they form a loop</translation>
    </message>
    <message>
        <source>读写设备时出错</source>
        <translation>an input/output error of the device</translation>
    </message>
    <message>
        <source>档案正在被使用</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>打开的档案太多</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>系统错误 %d</source>
        <translation>system error %d</translation>
    </message>
</context>
<context>
    <name>TAdjustForm</name>
    <message>
        <source>方向修正</source>
        <translation>Direction correction</translation>
    </message>
    <message>
        <source>点的数目</source>
        <translation>Number of points</translation>
    </message>
    <message>
        <source>点</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>R [米]</source>
        <translation>R [m]</translation>
    </message>
    <message>
        <source>背景 LAeq</source>
        <translation>Background LAeq</translation>
    </message>
    <message>
        <source>ΔL</source>
        <translation>ΔL</translation>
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
        <translation>No correction, use all measurements</translation>
    </message>
    <message>
        <source>L测量-L背景&gt;3 dB(荷兰)</source>
        <translation>Lmeasured-Lbackground&gt;3 dB (Netherlands)</translation>
    </message>
    <message>
        <source>L测量-L背景&gt;6 dB(IEC)</source>
        <translation>Lmeasured-Lbackground&gt;6 dB (IEC)</translation>
    </message>
</context>
<context>
    <name>TCatalogueFileGuard</name>
    <message>
        <source>档案 %1 已被其他人打开。</source>
        <translation>The file %1 is open elsewhere.</translation>
    </message>
    <message>
        <source>档案 %1 已被 %2 在 %3 上打开（进程 %4）。</source>
        <translation>The file %1 is open by %2 on %3 (process %4).</translation>
    </message>
    <message>
        <source>

可以只读打开它，或者仍然打开（两边的保存会互相替换）。</source>
        <translation>

You can open it read-only, or open it anyway (each side&apos;s saves then replace the other&apos;s).</translation>
    </message>
    <message>
        <source>只读打开</source>
        <translation>Open read-only</translation>
    </message>
    <message>
        <source>仍然打开</source>
        <translation>Open anyway</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>档案 %1 是以只读方式打开的，另一个人也打开了它。
保存会替换对方可能保存的内容。

要替换这个档案，还是另存为新的档案？</source>
        <translation>The file %1 was opened read-only because someone else has it open too.
Saving replaces whatever they may have saved.

Replace this file, or save as a new file?</translation>
    </message>
    <message>
        <source>档案 %1 在打开或上次保存之后已被其他程序修改。
保存会替换这些修改。

要替换这个档案，还是另存为新的档案？</source>
        <translation>The file %1 was changed by another program since it was opened or last saved.
Saving replaces those changes.

Replace this file, or save as a new file?</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>
保存会替换对方可能保存的内容，对方的保存也会替换这次的内容。

要替换这个档案，还是另存为新的档案？</source>
        <translation>
Saving replaces whatever they may have saved, and their next save replaces this one.

Replace this file, or save as a new file?</translation>
    </message>
    <message>
        <source>保存时会先询问，以免替换原档案。</source>
        <translation>Saving will ask first, so that the original file is not replaced.</translation>
    </message>
    <message numerus="yes">
        <source>档案 %1 没有被完整读取。
保存会用目前的 %n 个项目替换它，损坏处之后的内容将永久丢失。

要替换这个档案，还是另存为新的档案？</source>
        <translation>
            <numerusform>The file %1 was not read completely.
Saving replaces it with the %n entry now open; what lies behind the damage is lost for good.

Replace this file, or save as a new file?</numerusform>
            <numerusform>The file %1 was not read completely.
Saving replaces it with the %n entries now open; what lies behind the damage is lost for good.

Replace this file, or save as a new file?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>档案 %1 的版本 %2 未知，其中的项目都没有被读取。
保存会用目前的 %n 个项目替换它，原来的内容将永久丢失。

要替换这个档案，还是另存为新的档案？</source>
        <translation>
            <numerusform>The file %1 has the unknown version %2; none of its entries were read.
Saving replaces it with the %n entry now open; its original content is lost for good.

Replace this file, or save as a new file?</numerusform>
            <numerusform>The file %1 has the unknown version %2; none of its entries were read.
Saving replaces it with the %n entries now open; its original content is lost for good.

Replace this file, or save as a new file?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TCatalogueMergeDialog</name>
    <message>
        <source>从其他目录导入项目</source>
        <translation>Import entries from another catalogue</translation>
    </message>
    <message>
        <source>已存在</source>
        <translation>Already present</translation>
    </message>
    <message>
        <source>请勾选要导入的项目。已有同名同类型项目的项目以颜色标出。</source>
        <translation>Tick the entries to import. Entries whose name and type the catalogue already has are highlighted.</translation>
    </message>
    <message>
        <source>仍要从已读取的项目中导入吗？</source>
        <translation>Import from the entries that were read anyway?</translation>
    </message>
</context>
<context>
    <name>TCatalogueSession</name>
    <message>
        <source> (只读)</source>
        <translation> (read-only)</translation>
    </message>
</context>
<context>
    <name>TChartEnlarger</name>
    <message>
        <source>放大图表</source>
        <translation>Enlarge chart</translation>
    </message>
    <message>
        <source>在单独的窗口中打开图表</source>
        <translation>Open the chart in a window of its own</translation>
    </message>
</context>
<context>
    <name>TChartExportMenu</name>
    <message>
        <source>图表大小</source>
        <translation>Chart size</translation>
    </message>
    <message>
        <source>宽度:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高度:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>导出为 PNG...</source>
        <translation>Export as PNG...</translation>
    </message>
    <message>
        <source>导出为 SVG...</source>
        <translation>Export as SVG...</translation>
    </message>
    <message>
        <source>复制到剪贴板</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>PNG 图片 (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG 图形 (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>无法写入档案 %1。</source>
        <translation>The file %1 could not be written.</translation>
    </message>
</context>
<context>
    <name>TCliText</name>
    <message>
        <source>文件无法读取</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>警告: %1 的文件版本 %2 未知; 没有读取任何项目</source>
        <translation>warning: %1 has the unknown file version %2; no entries were read</translation>
    </message>
    <message>
        <source>数据库:   %1</source>
        <translation>Catalogue:    %1</translation>
    </message>
    <message>
        <source>文件版本: %1</source>
        <translation>File version: %1</translation>
    </message>
    <message>
        <source>项目:     %1</source>
        <translation>Entries:      %1</translation>
    </message>
    <message>
        <source>无法打开 %1: %2</source>
        <translation>cannot open %1: %2</translation>
    </message>
    <message>
        <source>无法读取 %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>警告: %1: %2</source>
        <translation>warning: %1: %2</translation>
    </message>
    <message>
        <source>%1 没有完整读取, 不被覆盖; 请转换到另一个文件</source>
        <translation>%1 was not read completely and is not overwritten; convert it to another file</translation>
    </message>
    <message>
        <source>未给出命令</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>未知的命令 &quot;%1&quot;</source>
        <translation>unknown command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--name 需要项目的名称</source>
        <translation>--name needs the entry&apos;s name</translation>
    </message>
    <message>
        <source>--hub-height 需要大于 0 的高度 (米)</source>
        <translation>--hub-height needs a height in metres above 0</translation>
    </message>
    <message>
        <source>--speeds 需要 10m 或 hub</source>
        <translation>--speeds needs 10m or hub</translation>
    </message>
    <message>
        <source>--bands 需要 9 或 27</source>
        <translation>--bands needs 9 or 27</translation>
    </message>
    <message>
        <source>--entry 需要项目编号</source>
        <translation>--entry needs an entry number</translation>
    </message>
    <message>
        <source>--report 需要文件名</source>
        <translation>--report needs a file name</translation>
    </message>
    <message>
        <source>%1 需要文件名</source>
        <translation>%1 needs a file name</translation>
    </message>
    <message>
        <source>%2 的未知选项 &quot;%1&quot;</source>
        <translation>unknown option &quot;%1&quot; for %2</translation>
    </message>
    <message>
        <source>export 需要格式: --csv</source>
        <translation>export needs a format: --csv</translation>
    </message>
    <message>
        <source>report 需要 -o FILE.pdf</source>
        <translation>report needs -o FILE.pdf</translation>
    </message>
    <message>
        <source>由于损坏, 无法读取 %2 的项目 %1</source>
        <translation>entry %1 of %2 cannot be read because of the damage</translation>
    </message>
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
        <source>高度 [米]</source>
        <translation>Height [m]</translation>
    </message>
    <message>
        <source>类型</source>
        <comment>kind of entry</comment>
        <translation>Kind</translation>
    </message>
    <message>
        <source>倍频程 风格</source>
        <translation>Band style</translation>
    </message>
    <message>
        <source>输入日期</source>
        <translation>Date entered</translation>
    </message>
    <message>
        <source>Lw最小[dB(A)]</source>
        <translation>Lw min [dB(A)]</translation>
    </message>
    <message>
        <source>Lw最大[dB(A)]</source>
        <translation>Lw max [dB(A)]</translation>
    </message>
    <message>
        <source>--entry 需要从 1 起的项目编号, 例如 1,3-5</source>
        <translation>--entry needs entry numbers from 1, such as 1,3-5</translation>
    </message>
    <message>
        <source>--at 需要 10m 或 hub</source>
        <translation>--at needs 10m or hub</translation>
    </message>
    <message>
        <source>--entry 需要 1 或更大的项目编号, 例如 1,3-5, 而不是 &quot;%1&quot;</source>
        <translation>--entry needs entry numbers of 1 or more, such as 1,3-5, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>report 需要 --entry N 或 --all</source>
        <translation>report needs --entry N or --all</translation>
    </message>
    <message>
        <source>report 只接受 --entry 或 --all 其中之一</source>
        <translation>report takes --entry or --all, not both</translation>
    </message>
    <message>
        <source>compare 需要带项目编号的 --entry</source>
        <translation>compare needs --entry with entry numbers</translation>
    </message>
    <message>
        <source>第 %1 行, 第 %2 列: </source>
        <translation>row %1, column %2: </translation>
    </message>
    <message>
        <source>%1: %2%3; 没有导入任何内容</source>
        <translation>%1: %2%3; nothing imported</translation>
    </message>
    <message>
        <source>%1 没有完整读取, 不被改写; 没有导入任何内容</source>
        <translation>%1 was not read completely and is not rewritten; nothing imported</translation>
    </message>
    <message>
        <source>项目 %1: %2 (%3 个模式)</source>
        <translation>entry %1: %2 (modes: %3)</translation>
    </message>
    <message>
        <source>%1 没有可报告的项目</source>
        <translation>%1 has no entries to report</translation>
    </message>
    <message>
        <source>未知成员, 已忽略</source>
        <translation>unknown member ignored</translation>
    </message>
    <message>
        <source>超过 %1 个 UTF-16 码元, 目录文件无法保存</source>
        <translation>longer than %1 UTF-16 code units, which a catalogue file cannot hold</translation>
    </message>
    <message>
        <source>应为日期 &quot;YYYY-MM-DD&quot;, 而不是 &quot;%1&quot;</source>
        <translation>expected a date &quot;YYYY-MM-DD&quot;, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>不是有效的 base64</source>
        <translation>not valid base64</translation>
    </message>
    <message>
        <source>不是可读的位图: %1</source>
        <translation>not a readable bitmap: %1</translation>
    </message>
    <message>
        <source>位图没有像素</source>
        <translation>a bitmap without pixels</translation>
    </message>
    <message>
        <source>位图宽 %1 像素</source>
        <translation>the bitmap is %1 pixels wide</translation>
    </message>
    <message>
        <source>位图高 %1 像素</source>
        <translation>the bitmap is %1 pixels high</translation>
    </message>
    <message>
        <source>应为 0 (A 计权) 或 1 (线性), 而不是 %1</source>
        <translation>expected 0 (A-weighted) or 1 (linear), not %1</translation>
    </message>
    <message>
        <source>应为 0 到 %1 个模式, 而不是 %2</source>
        <translation>expected 0 to %1 modes, not %2</translation>
    </message>
    <message>
        <source>超过 %1 个模式</source>
        <translation>more than %1 modes</translation>
    </message>
    <message>
        <source>测量项目只有一个模式; 已忽略 %1</source>
        <translation>a measurement entry has one mode; %1 ignored</translation>
    </message>
    <message>
        <source>缺失; 应为 &quot;product&quot; 或 &quot;measurement&quot;</source>
        <translation>missing; expected &quot;product&quot; or &quot;measurement&quot;</translation>
    </message>
    <message>
        <source>应为 &quot;product&quot; 或 &quot;measurement&quot;, 而不是 &quot;%1&quot;</source>
        <translation>expected &quot;product&quot; or &quot;measurement&quot;, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>缺失; 应为 9 或 27</source>
        <translation>missing; expected 9 or 27</translation>
    </message>
    <message>
        <source>应为 9 或 27, 而不是 %1</source>
        <translation>expected 9 or 27, not %1</translation>
    </message>
    <message>
        <source>第 %1 行, 第 %2 列: %3</source>
        <translation>line %1, column %2: %3</translation>
    </message>
    <message>
        <source>顶层必须是对象, 而不是数组</source>
        <translation>the top level must be an object, not an array</translation>
    </message>
    <message>
        <source>布尔值</source>
        <translation>a boolean</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>字符串</source>
        <translation>a string</translation>
    </message>
    <message>
        <source>数组</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>对象</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>缺失</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>应为数字, 而不是 %1</source>
        <translation>expected a number, not %1</translation>
    </message>
    <message>
        <source>应为整数, 而不是 %1</source>
        <translation>expected a whole number, not %1</translation>
    </message>
    <message>
        <source>应为 -2147483648 到 2147483647 之间的整数, 而不是 %1</source>
        <translation>expected a whole number from -2147483648 to 2147483647, not %1</translation>
    </message>
    <message>
        <source>应为字符串, 而不是 %1</source>
        <translation>expected a string, not %1</translation>
    </message>
    <message>
        <source>应为数组, 而不是 %1</source>
        <translation>expected an array, not %1</translation>
    </message>
    <message>
        <source>应为对象, 而不是 %1</source>
        <translation>expected an object, not %1</translation>
    </message>
    <message>
        <source>无法把报告写到标准输出</source>
        <translation>Cannot write the report to standard output</translation>
    </message>
    <message>
        <source>--excel 只与 --csv 一起使用</source>
        <translation>--excel is used only with --csv</translation>
    </message>
    <message>
        <source>%1 没有完整读取, 可能就是 %2, 所以 %2 不被覆盖; 请转换到另一个文件</source>
        <translation>%1 was not read completely and may be %2, so %2 is not overwritten; convert to another file</translation>
    </message>
    <message>
        <source>%1 已被其他程序打开</source>
        <translation>%1 is open in another program</translation>
    </message>
    <message>
        <source>%1 已被 %2 在 %3 上打开 (进程 %4)</source>
        <translation>%1 is open by %2 on %3 (process %4)</translation>
    </message>
    <message>
        <source>%1; 不被替换 (用 --force 仍然替换)</source>
        <translation>%1; not replaced (--force replaces it all the same)</translation>
    </message>
    <message>
        <source>%1 只接受 --json 和 --csv 其中之一</source>
        <translation>%1 takes one of --json and --csv</translation>
    </message>
    <message>
        <source>--weibull 需要 A,K (尺度 m/s 和形状, 都大于 0)</source>
        <translation>--weibull needs A,K (scale in m/s and shape, both above 0)</translation>
    </message>
    <message>
        <source>--hours 需要文件名</source>
        <translation>--hours needs a file name</translation>
    </message>
    <message>
        <source>--share 需要大于 0 至 1 的年份比例</source>
        <translation>--share needs the share of the year, above 0 up to 1</translation>
    </message>
    <message>
        <source>--time-limit 需要大于 0 的秒数</source>
        <translation>--time-limit needs seconds above 0</translation>
    </message>
    <message>
        <source>optimise 只接受 --weibull 和 --hours 其中之一</source>
        <translation>optimise takes one of --weibull and --hours</translation>
    </message>
    <message>
        <source>第 %1 行: 需要 &quot;风速,小时&quot; (风速 1 至 25 m/s 各一次, 小时 0 至 8760)</source>
        <translation>line %1: needs &quot;speed,hours&quot; (each speed 1 to 25 m/s once, hours 0 to 8760)</translation>
    </message>
    <message>
        <source>没有小时数</source>
        <translation>no hours</translation>
    </message>
    <message>
        <source>运行模式计划已过时, 使用其自身的模式</source>
        <translation>the operating-mode plan is stale; the turbine&apos;s own mode is used</translation>
    </message>
    <message>
        <source>无法写入 %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>无法确定噪声图的网格: %1</source>
        <translation>Cannot lay out the grid of the noise map: %1</translation>
    </message>
    <message>
        <source>噪声图: 行</source>
        <translation>Noise map: rows</translation>
    </message>
    <message>
        <source>--speed 需要 1 至 25 的风速 (m/s)</source>
        <translation>--speed needs a wind speed from 1 to 25 (m/s)</translation>
    </message>
    <message>
        <source>--spacing 需要大于 0 的网格间距 (米)</source>
        <translation>--spacing needs a grid spacing above 0 (m)</translation>
    </message>
    <message>
        <source>--margin 需要不小于 0 的边距 (米)</source>
        <translation>--margin needs a margin of 0 or more (m)</translation>
    </message>
    <message>
        <source>--extent 需要 X0,Y0,X1,Y1 (米, X0 &lt;= X1, Y0 &lt;= Y1)</source>
        <translation>--extent needs X0,Y0,X1,Y1 (m, X0 &lt;= X1, Y0 &lt;= Y1)</translation>
    </message>
    <message>
        <source>--height 需要不小于 0 的高度 (米)</source>
        <translation>--height needs a height of 0 or more (m)</translation>
    </message>
    <message>
        <source>--tile 需要 K/N, 1 &lt;= K &lt;= N</source>
        <translation>--tile needs K/N with 1 &lt;= K &lt;= N</translation>
    </message>
    <message>
        <source>--threads 需要 1 或更大的线程数</source>
        <translation>--threads needs a thread count of 1 or more</translation>
    </message>
    <message>
        <source>--contours 需要文件名</source>
        <translation>--contours needs a file name</translation>
    </message>
    <message>
        <source>--levels 需要以逗号分隔的声级, 例如 35,40,45</source>
        <translation>--levels needs levels separated by commas, for example 35,40,45</translation>
    </message>
    <message>
        <source>noise-map 只接受 --speed 或 --all-speeds 其中之一</source>
        <translation>noise-map takes only one of --speed and --all-speeds</translation>
    </message>
    <message>
        <source>noise-map 只接受 --margin 或 --extent 其中之一</source>
        <translation>noise-map takes only one of --margin and --extent</translation>
    </message>
    <message>
        <source>noise-map 需要 -o MAP.tif</source>
        <translation>noise-map needs -o MAP.tif</translation>
    </message>
    <message>
        <source>--levels 需要 --contours 文件</source>
        <translation>--levels needs a --contours file</translation>
    </message>
    <message>
        <source>--mosaic 需要图块文件</source>
        <translation>--mosaic needs the tile files</translation>
    </message>
    <message>
        <source>--mosaic 只接受图块, -o 和 --contours/--levels</source>
        <translation>--mosaic takes only tiles, -o and --contours/--levels</translation>
    </message>
    <message>
        <source>图块不画等值线: 在 --mosaic 时使用 --contours</source>
        <translation>A tile draws no contours: use --contours with --mosaic</translation>
    </message>
    <message>
        <source>--terrain 需要高程模型文件</source>
        <translation>--terrain needs an elevation model file</translation>
    </message>
    <message>
        <source>--appendix-speed 需要 1 至 25 的整数风速 (m/s)</source>
        <translation>--appendix-speed needs a whole wind speed from 1 to 25 (m/s)</translation>
    </message>
    <message>
        <source>--map-speed 需要 1 至 25 的整数风速 (m/s)</source>
        <translation>--map-speed needs a whole wind speed from 1 to 25 (m/s)</translation>
    </message>
    <message>
        <source>--map-speed 只与 --report 一起使用</source>
        <translation>--map-speed only goes with --report</translation>
    </message>
    <message>
        <source>无法计算报告的噪声地图: %1</source>
        <translation>Cannot compute the report&apos;s noise map: %1</translation>
    </message>
    <message>
        <source>%1 需要一个值</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>--field 需要 成员=字段, 例如 name=WEA_NAME</source>
        <translation>--field needs MEMBER=FIELD, for example name=WEA_NAME</translation>
    </message>
    <message>
        <source>layout-import 需要 --turbines 或 --receivers 其中之一</source>
        <translation>layout-import needs one of --turbines and --receivers</translation>
    </message>
    <message>
        <source>--x 和 --y 要一起给出</source>
        <translation>--x and --y go together</translation>
    </message>
    <message>
        <source>--png 需要文件名</source>
        <translation>--png needs a file name</translation>
    </message>
    <message>
        <source>用法: velmora-cli 命令 ...

  info [--evaluate] FILE.wt        数据库名称, 文件版本和项目列表及其保存的结果;
                                   --evaluate 先重新计算每个项目
  dump [--evaluate] FILE.wt        整个数据库以 JSON 输出到标准输出;
                                   --evaluate 先重新计算每个项目
  build IN.json OUT.wt             由 dump 所写的 JSON 建立数据库文件
  convert IN.wt OUT.wt             把任何可读版本的数据库重写为 1.4 版
  export --csv [--excel] [--spectra] FILE.wt
                                   每个项目, 模式和轮毂高度风速 1 至 25 m/s 的声功率,
                                   以 CSV 输出到标准输出; --spectra 改为输出频谱;
                                   --excel 供电子表格使用 (字节顺序标记, CRLF, 单位,
                                   数值精确到 0.01)
  import-csv FILE.wt TABLE.csv [--name N] [--hub-height H] [--speeds 10m|hub]
             [--bands 9|27]        把制造商的表格 (风速, 然后每个模式的 Lw 和功率)
                                   作为新的产品信息项目加入 FILE
  report [--chart | --no-chart] FILE.wt --entry N|1,3-5|--all -o OUT.pdf
                                   项目 N (从 1 起) 的打印报告, 作为 PDF; 几个项目时
                                   每个报告从新的一页开始; --chart 加入结果图表
                                   (默认: 不加)
  compare FILE.wt --entry 1,3-5 [--at hub|10m] [-o OUT.csv|OUT.pdf]
                                   各项目各模式在每个风速下的声功率并列比较 (轮毂
                                   高度或 10 米高度的风速): CSV 输出到标准输出或
                                   OUT.csv, 打印的比较写入 OUT.pdf
  predict LAYOUT.wtl [--plan] [--json|--csv [--excel]] [-o OUT] [--report OUT.pdf
          [--appendix-speed V] [--map-speed V]]
                                   风电场布局的各接收点在各风速下的噪声
                                   (ISO 9613-2); 不给格式时输出表格; --excel 供电子
                                   表格使用 (一位小数, 超限标记); --plan 按各风力
                                   发电机保存的运行模式计划计算; --appendix-speed
                                   报告附录的风速 (默认: 最接近限值的风速);
                                   --map-speed 在报告中加入该风速的噪声地图页
  optimise LAYOUT.wtl [--allow-shutdown] [--weibull A,K | --hours FILE.csv]
           [--share F] [--time-limit S] [--json|--csv] [-o OUT] [--report OUT.pdf]
           [--apply]               每个风速下各风力发电机的运行模式 (或停机), 使各接收点
                                   都不超过限值而发电功率最大; --apply 把计划写入布局
  noise-map LAYOUT.wtl [--speed V]... | [--all-speeds] [--spacing M]
            [--margin M | --extent X0,Y0,X1,Y1] [--height H] [--tile K/N]
            [--terrain DEM] [--threads N] [--plan] -o MAP.tif|MAP.asc
            [--contours OUT] [--levels 35,40,45] [--png MAP.png]
                                   布局周围网格上的噪声图 (默认: 间距 10 米, 边距
                                   1000 米, 高度 4 米, 所有风速), 写为 GeoTIFF (每个
                                   风速一个波段) 或 ESRI ASCII 网格; --contours 把等值线
                                   写为 .gpkg, .shp, .geojson, .kml 或 .dxf; --tile K/N
                                   只计算 N 个图块中的第 K 个 (整行); --plan 同 predict;
                                   --terrain (或布局的 &quot;terrain&quot;) 给出地面高程; --png 第一个
                                   风速的图片 (每 5 dB 一种颜色, 等值线, 图例)
  noise-map --mosaic TILE.tif... -o MAP.tif [--contours OUT --levels ...]
                                   把图块拼成整张噪声图 (拒绝缺少, 重叠或不匹配的图块)
  layout-import LAYOUT.wtl SOURCE --turbines|--receivers [--layer NAME]
            [--source-crs CRS] [--x COLUMN --y COLUMN] [--field MEMBER=FIELD]...
            [--entry-name NAME --entry-type TYPE]
                                   把 GIS 文件 (.gpkg, .shp, .geojson, .kml, .dxf, .csv)
                                   的点作为风力发电机或接收点加入布局, 转换到布局的
                                   坐标系; 成员: name, hubHeight, entryName, entryType,
                                   mode, elevation (字段或 Z), height, limit
  layout-export LAYOUT.wtl OUT.gpkg|OUT.geojson [--plan]
                                   布局的风力发电机 (声功率) 和接收点 (各风速的声级)
                                   作为 GIS 点文件
  help, --help                     本说明
  --version                        velmora-cli 的版本

输入名为 - 时读标准输入, 输出名为 - 时写到标准输出. info, dump 和 export 用
-o OUT 写入文件. 只有新内容完整时才替换文件, 并且只替换普通文件 (会跟随符号
链接). build, convert 和 import-csv 不替换另一个程序打开着的数据库 (它的锁文件
指明是谁); --force 仍然替换.

结束状态: 0 成功; 1 文件无法打开或写入, 或被拒绝;
2 文件已损坏 (仍输出已读取的内容), 或布局的声级缺少某台风力发电机的贡献;
3 (optimise) 某些风速下没有满足所有限值的计划; 64 用法错误.
</source>
        <translation>usage: velmora-cli COMMAND ...

  info [--evaluate] FILE.wt        catalogue name, file version and the entry list
                                   with the stored results; --evaluate recalculates
                                   every entry first
  dump [--evaluate] FILE.wt        the whole catalogue as JSON on stdout;
                                   --evaluate recalculates every entry first
  build IN.json OUT.wt             a catalogue file from JSON as dump writes it
  convert IN.wt OUT.wt             rewrites a catalogue of any readable version as 1.4
  export --csv [--excel] [--spectra] FILE.wt
                                   sound power per entry, mode and hub-height wind
                                   speed 1 to 25 m/s as CSV on stdout; --spectra the
                                   band spectra instead; --excel for spreadsheets
                                   (byte order mark, CRLF, units, values to 0.01)
  import-csv FILE.wt TABLE.csv [--name N] [--hub-height H] [--speeds 10m|hub]
             [--bands 9|27]        a manufacturer&apos;s table (wind speed, then Lw and
                                   power per mode) as a new product entry of FILE
  report [--chart | --no-chart] FILE.wt --entry N|1,3-5|--all -o OUT.pdf
                                   the printed report of entry N (from 1) as PDF; of
                                   several entries, each report from a new page;
                                   --chart adds the results chart (default: none)
  compare FILE.wt --entry 1,3-5 [--at hub|10m] [-o OUT.csv|OUT.pdf]
                                   sound power of the entries&apos; modes per wind speed
                                   (at hub height or at 10 m) side by side: CSV on
                                   stdout or in OUT.csv, a printed comparison in OUT.pdf
  predict LAYOUT.wtl [--plan] [--json|--csv [--excel]] [-o OUT] [--report OUT.pdf
          [--appendix-speed V] [--map-speed V]]
                                   noise at the receivers of a wind-farm layout per
                                   wind speed (ISO 9613-2); a table without a format;
                                   --excel for spreadsheets (one decimal, over-limit mark);
                                   --plan with each turbine&apos;s stored mode plan;
                                   --appendix-speed the wind speed of the report&apos;s
                                   appendix (default: the speed nearest a limit);
                                   --map-speed adds a noise map page at that speed
  optimise LAYOUT.wtl [--allow-shutdown] [--weibull A,K | --hours FILE.csv]
           [--share F] [--time-limit S] [--json|--csv] [-o OUT] [--report OUT.pdf]
           [--apply]               the mode (or shutdown) of each turbine per wind
                                   speed with the most power that keeps every
                                   receiver within its limit; --apply stores the plan
                                   in the layout
  noise-map LAYOUT.wtl [--speed V]... | [--all-speeds] [--spacing M]
            [--margin M | --extent X0,Y0,X1,Y1] [--height H] [--tile K/N]
            [--threads N] [--plan] -o MAP.tif|MAP.asc [--contours OUT --levels 35,40,45]
                                   noise map on a grid around the layout (defaults:
                                   10 m spacing, 1000 m margin, 4 m height, every
                                   wind speed) as GeoTIFF (one band per wind speed)
                                   or ESRI ASCII grid; --contours writes the contour
                                   lines as .gpkg, .shp, .geojson, .kml or .dxf;
                                   --tile K/N computes only tile K of N (whole rows);
                                   --plan as for predict
  noise-map --mosaic TILE.tif... -o MAP.tif [--contours OUT --levels ...]
                                   puts the tiles together into the whole noise map
                                   (refuses missing, overlapping or mismatched tiles)
  noise-map LAYOUT.wtl [--speed V]... | [--all-speeds] [--spacing M]
            [--margin M | --extent X0,Y0,X1,Y1] [--height H] [--tile K/N]
            [--terrain DEM] [--threads N] [--plan] -o MAP.tif|MAP.asc
            [--contours OUT] [--levels 35,40,45] [--png MAP.png]
                                   noise map on a grid around the layout (defaults:
                                   10 m spacing, 1000 m margin, 4 m height, every
                                   wind speed) as GeoTIFF (one band per wind speed)
                                   or ESRI ASCII grid; --contours writes the contour
                                   lines as .gpkg, .shp, .geojson, .kml or .dxf;
                                   --tile K/N computes only tile K of N (whole rows);
                                   --plan as for predict; --terrain (or the layout&apos;s
                                   &quot;terrain&quot;) gives the ground elevations; --png a
                                   picture of the first wind speed (a colour per 5 dB,
                                   the contours, a legend)
  noise-map --mosaic TILE.tif... -o MAP.tif [--contours OUT --levels ...]
                                   puts the tiles together into the whole noise map
                                   (refuses missing, overlapping or mismatched tiles)
  noise-map LAYOUT.wtl [--speed V]... | [--all-speeds] [--spacing M]
            [--margin M | --extent X0,Y0,X1,Y1] [--height H] [--tile K/N]
            [--threads N] [--plan] -o MAP.tif|MAP.asc [--contours OUT --levels 35,40,45]
                                   noise map on a grid around the layout (defaults:
                                   10 m spacing, 1000 m margin, 4 m height, every
                                   wind speed) as GeoTIFF (one band per wind speed)
                                   or ESRI ASCII grid; --contours writes the contour
                                   lines as .gpkg, .shp, .geojson, .kml or .dxf;
                                   --tile K/N computes only tile K of N (whole rows);
                                   --plan as for predict
  noise-map --mosaic TILE.tif... -o MAP.tif [--contours OUT --levels ...]
                                   puts the tiles together into the whole noise map
                                   (refuses missing, overlapping or mismatched tiles)
  noise-map LAYOUT.wtl [--speed V]... | [--all-speeds] [--spacing M]
            [--margin M | --extent X0,Y0,X1,Y1] [--height H] [--tile K/N]
            [--terrain DEM] [--threads N] [--plan] -o MAP.tif|MAP.asc
            [--contours OUT --levels 35,40,45]
                                   noise map on a grid around the layout (defaults:
                                   10 m spacing, 1000 m margin, 4 m height, every
                                   wind speed) as GeoTIFF (one band per wind speed)
                                   or ESRI ASCII grid; --contours writes the contour
                                   lines as .gpkg, .shp, .geojson, .kml or .dxf;
                                   --tile K/N computes only tile K of N (whole rows);
                                   --plan as for predict; --terrain (or the layout&apos;s
                                   &quot;terrain&quot;) gives the ground elevations; --png a
                                   picture of the first wind speed (a colour per 5 dB,
                                   the contours, a legend)
  noise-map --mosaic TILE.tif... -o MAP.tif [--contours OUT --levels ...]
                                   puts the tiles together into the whole noise map
                                   (refuses missing, overlapping or mismatched tiles)
  layout-import LAYOUT.wtl SOURCE --turbines|--receivers [--layer NAME]
            [--source-crs CRS] [--x COLUMN --y COLUMN] [--field MEMBER=FIELD]...
            [--entry-name NAME --entry-type TYPE]
                                   adds the points of a GIS file (.gpkg, .shp, .geojson,
                                   .kml, .dxf, .csv) to the layout as turbines or
                                   receivers, transformed into the layout&apos;s system;
                                   members: name, hubHeight, entryName, entryType,
                                   mode, elevation (a field or Z), height, limit
  layout-export LAYOUT.wtl OUT.gpkg|OUT.geojson [--plan]
                                   the layout&apos;s turbines (sound power) and receivers
                                   (levels per wind speed) as a GIS point file
  help, --help                     this text
  --version                        the release of velmora-cli

An input named - is standard input, an output named - standard output; info,
dump and export write into a file with -o OUT. A file is replaced only once the
new content is complete, and only when it is a regular file (links are followed).
build, convert and import-csv do not replace a catalogue another program has open
(its lock file names the holder); --force replaces it all the same.

Exit status: 0 success; 1 a file cannot be opened or written, or is refused;
2 the file is damaged (what was read is still output), or a level of a layout
lacks a turbine&apos;s contribution; 3 (optimise) at some wind speed no plan keeps
every limit; 64 wrong usage.
</translation>
    </message>
    <message>
        <source>运行 velmora-cli --help 显示用法</source>
        <translation>Run velmora-cli --help for the usage</translation>
    </message>
    <message numerus="yes">
        <source>警告: %1 已损坏 (%2); 输出只包含损坏之前读取的 %n 个项目</source>
        <translation>
            <numerusform>warning: %1 is damaged (%2); the output holds only the %n entry read before the damage</numerusform>
            <numerusform>warning: %1 is damaged (%2); the output holds only the %n entries read before the damage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 有 %n 个项目; 没有项目 %2</source>
        <translation>
            <numerusform>%1 has %n entry; there is no entry %2</numerusform>
            <numerusform>%1 has %n entries; there is no entry %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 需要 %n 个文件, 而不是 %2 个</source>
        <translation>
            <numerusform>%1 takes %n file, not %2</numerusform>
            <numerusform>%1 takes %n files, not %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>应为 %n 个值, 而不是 %1 个</source>
        <translation>
            <numerusform>expected %n value, not %1</numerusform>
            <numerusform>expected %n values, not %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已导入 %n 个点</source>
        <translation>
            <numerusform>%n point imported</numerusform>
            <numerusform>%n points imported</numerusform>
        </translation>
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
    <name>TComparisonReport</name>
    <message>
        <source>风力发电机比较</source>
        <translation>Wind turbine comparison</translation>
    </message>
    <message>
        <source>声功率级 Lw [dB(A)], 风速在 10 米高度</source>
        <translation>Sound power level Lw [dB(A)], wind speed at 10 m</translation>
    </message>
    <message>
        <source>声功率级 Lw [dB(A)], 风速在轮毂高度</source>
        <translation>Sound power level Lw [dB(A)], wind speed at hub height</translation>
    </message>
    <message>
        <source>图表 : 声功率级</source>
        <translation>Chart : sound power level</translation>
    </message>
    <message>
        <source>图表 : 相对频谱</source>
        <translation>Chart : relative spectrum</translation>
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
    <name>TComparisonWindow</name>
    <message>
        <source>CSV 表格 (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>风速</source>
        <translation>Wind speed</translation>
    </message>
    <message>
        <source>轮毂高度</source>
        <translation>Hub height</translation>
    </message>
    <message>
        <source>10 米高度</source>
        <translation>10 m height</translation>
    </message>
    <message>
        <source>声功率级</source>
        <translation>Sound power level</translation>
    </message>
    <message>
        <source>相对频谱</source>
        <translation>Relative spectrum</translation>
    </message>
    <message>
        <source>打印(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>导出表格 (CSV)...</source>
        <translation>Export table (CSV)...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TEntryEdits</name>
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
        <translation>Date entered</translation>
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
        <source>测量类型</source>
        <translation>Measurement type</translation>
    </message>
    <message>
        <source>修正</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>风速</source>
        <translation>Wind speed</translation>
    </message>
    <message>
        <source>噪音模式</source>
        <translation>Noise mode</translation>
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
        <translation>Measurement data</translation>
    </message>
    <message>
        <source>背景数据</source>
        <translation>Background data</translation>
    </message>
    <message>
        <source>点的数目</source>
        <translation>Number of points</translation>
    </message>
    <message>
        <source>方向修正</source>
        <translation>Direction correction</translation>
    </message>
    <message>
        <source>参考频谱</source>
        <translation>Reference spectrum</translation>
    </message>
    <message>
        <source>删除图片</source>
        <translation>Remove picture</translation>
    </message>
    <message>
        <source>增加图片</source>
        <translation>Add picture</translation>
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
    <name>TEntryList</name>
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
        <source>高度 [米]</source>
        <translation>Height [m]</translation>
    </message>
    <message>
        <source>倍频程 风格</source>
        <translation>Band style</translation>
    </message>
    <message>
        <source>输入日期</source>
        <translation>Date entered</translation>
    </message>
    <message>
        <source>Lw最小[dB(A)]</source>
        <translation>Lw min [dB(A)]</translation>
    </message>
    <message>
        <source>Lw最大[dB(A)]</source>
        <translation>Lw max [dB(A)]</translation>
    </message>
    <message>
        <source>类型</source>
        <comment>kind of entry</comment>
        <translation>Kind</translation>
    </message>
</context>
<context>
    <name>TFCatalogueForm</name>
    <message>
        <source>风力发电机数据库档案 (*.wt)</source>
        <translation>Wind turbine catalogue files (*.wt)</translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>建立新的数据库</source>
        <translation>Create a new catalogue</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>打开目前的数据库</source>
        <translation>Open an existing catalogue</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>保存当前的数据库</source>
        <translation>Save the current catalogue</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>倍频程(&amp;O)</source>
        <translation>&amp;Octave bands</translation>
    </message>
    <message>
        <source>1/3 倍频程(&amp;T)</source>
        <translation>&amp;Third-octave bands</translation>
    </message>
    <message>
        <source>删除项目(&amp;D)</source>
        <translation>&amp;Delete entry</translation>
    </message>
    <message>
        <source>删除当前的输入</source>
        <translation>Delete the current entry</translation>
    </message>
    <message>
        <source>复制项目(&amp;C)</source>
        <translation>&amp;Copy entry</translation>
    </message>
    <message>
        <source>复制当前的项目</source>
        <translation>Copy the current entry</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>增加产品信息(&amp;P)</source>
        <translation>Add &amp;product information</translation>
    </message>
    <message>
        <source>增加测量数据(&amp;M)</source>
        <translation>Add &amp;measurement data</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Tool bar</translation>
    </message>
    <message>
        <source>增加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>倍频程</source>
        <translation>Octave bands</translation>
    </message>
    <message>
        <source>1/3倍频程</source>
        <translation>Third-octave bands</translation>
    </message>
    <message>
        <source>增加测量数据</source>
        <translation>Add measurement data</translation>
    </message>
    <message>
        <source>1/3 倍频程</source>
        <translation>Third-octave bands</translation>
    </message>
    <message>
        <source>保存当前数据库?</source>
        <translation>Save the current catalogue?</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Lw以及功率</source>
        <translation>Lw and power</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>测量数据</source>
        <translation>Measurement data</translation>
    </message>
    <message>
        <source>背景数据</source>
        <translation>Background data</translation>
    </message>
    <message>
        <source>方向性</source>
        <translation>Directivity</translation>
    </message>
    <message>
        <source>移除选择的项?</source>
        <translation>Remove the selected entry?</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Entries</translation>
    </message>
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
        <source>复制项目</source>
        <translation>Copy entry</translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation>Remove entry</translation>
    </message>
    <message>
        <source>从表格导入...</source>
        <translation>Import from table...</translation>
    </message>
    <message>
        <source>比较所选项目</source>
        <translation>Compare selected entries</translation>
    </message>
    <message>
        <source>档案 %1 不存在。</source>
        <translation>The file %1 does not exist.</translation>
    </message>
    <message>
        <source>从表格导入</source>
        <translation>Import from table</translation>
    </message>
    <message>
        <source>表格 (*.csv *.txt)</source>
        <translation>Tables (*.csv *.txt)</translation>
    </message>
    <message>
        <source>噪声预测...</source>
        <translation>Noise prediction...</translation>
    </message>
    <message>
        <source>从其他目录导入项目...</source>
        <translation>Import entries from another catalogue...</translation>
    </message>
    <message>
        <source>Velmora（进程 %1）没有正常结束，一个未命名的数据库在 %2 的未保存修改留在一份恢复副本中。</source>
        <translation>Velmora (process %1) did not end normally. The unsaved changes of an untitled catalogue from %2 are kept in a recovery copy.</translation>
    </message>
    <message>
        <source>Velmora（进程 %1）没有正常结束，数据库 %2 在 %3 的未保存修改留在一份恢复副本中。</source>
        <translation>Velmora (process %1) did not end normally. The unsaved changes of the catalogue %2 from %3 are kept in a recovery copy.</translation>
    </message>
    <message>
        <source>

恢复：以原来的名称打开这些修改（尚未保存）。
删除：丢弃这些修改。
以后再说：保留副本，下次启动时再问。</source>
        <translation>

Recover: open the changes under the original name (not saved yet).
Delete: discard the changes.
Later: keep the copy and ask again at the next start.</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>以后再说</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Velmora（进程 %1）没有正常结束，一个未命名的布局在 %2 的未保存修改留在一份恢复副本中。</source>
        <translation>Velmora (process %1) did not end normally. The unsaved changes of an untitled layout from %2 are kept in a recovery copy.</translation>
    </message>
    <message>
        <source>Velmora（进程 %1）没有正常结束，布局 %2 在 %3 的未保存修改留在一份恢复副本中。</source>
        <translation>Velmora (process %1) did not end normally. The unsaved changes of the layout %2 from %3 are kept in a recovery copy.</translation>
    </message>
</context>
<context>
    <name>TFrmPrintPreview</name>
    <message>
        <source>预览打印</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>第一页</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>最后一页</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>显示全页</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>显示每页的宽度</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>细节显示</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>第1页共 N页</source>
        <translation>Page 1 of N</translation>
    </message>
    <message>
        <source>第 %1 页, 共 %2 页</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
</context>
<context>
    <name>TGeneralForm</name>
    <message>
        <source>添加图片...</source>
        <translation>Add picture...</translation>
    </message>
    <message>
        <source>删除图片</source>
        <translation>Remove picture</translation>
    </message>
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
        <translation>Date entered</translation>
    </message>
    <message>
        <source>噪音模式</source>
        <translation>Noise mode</translation>
    </message>
    <message>
        <source>水平轴的高度 [米]</source>
        <translation>Hub height [m]</translation>
    </message>
    <message>
        <source>转子直径 [米]</source>
        <translation>Rotor diameter [m]</translation>
    </message>
    <message>
        <source>切入速度 [m/s]</source>
        <translation>Cut-in speed [m/s]</translation>
    </message>
    <message>
        <source>切出速度 [m/s]</source>
        <translation>Cut-out speed [m/s]</translation>
    </message>
    <message>
        <source>粗糙度系数</source>
        <translation>Roughness length</translation>
    </message>
    <message>
        <source>R1 [米]</source>
        <translation>R1 [m]</translation>
    </message>
    <message>
        <source>R0 [米]</source>
        <translation>R0 [m]</translation>
    </message>
    <message>
        <source>温度[°K]</source>
        <translation>Temperature [K]</translation>
    </message>
    <message>
        <source>气压 [kPa]</source>
        <translation>Air pressure [kPa]</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>参考频谱</source>
        <translation>Reference spectrum</translation>
    </message>
    <message>
        <source>参考粗糙度</source>
        <translation>Reference roughness</translation>
    </message>
    <message>
        <source>值</source>
        <translation>value</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>中间</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
    <message>
        <source>无法读取图片</source>
        <translation>The picture cannot be read</translation>
    </message>
    <message>
        <source>图片太大</source>
        <translation>The picture is too large</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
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
    <name>TLayoutFileText</name>
    <message>
        <source>字段无效: %1</source>
        <translation>invalid field: %1</translation>
    </message>
    <message>
        <source>缺少字段: %1</source>
        <translation>missing field: %1</translation>
    </message>
    <message>
        <source>未知字段: %1</source>
        <translation>unknown field: %1</translation>
    </message>
    <message>
        <source>布局文件不是有效的 JSON: %1 (%2)</source>
        <translation>the layout file is not valid JSON: %1 (%2)</translation>
    </message>
    <message>
        <source>不是 Velmora 布局文件</source>
        <translation>not a Velmora layout file</translation>
    </message>
    <message>
        <source>不支持的布局文件版本</source>
        <translation>unsupported layout file version</translation>
    </message>
    <message>
        <source>名称重复: %1</source>
        <translation>duplicate name: %1</translation>
    </message>
</context>
<context>
    <name>TLayoutImportDialog</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>轮毂高度 [m]</source>
        <translation>Hub height [m]</translation>
    </message>
    <message>
        <source>目录条目名称</source>
        <translation>Catalogue entry name</translation>
    </message>
    <message>
        <source>目录条目类型</source>
        <translation>Catalogue entry type</translation>
    </message>
    <message>
        <source>运行模式</source>
        <translation>Operating mode</translation>
    </message>
    <message>
        <source>地面高程 [m]</source>
        <translation>Ground elevation [m]</translation>
    </message>
    <message>
        <source>接收点高度 [m]</source>
        <translation>Receiver height [m]</translation>
    </message>
    <message>
        <source>限值 [dB(A)]</source>
        <translation>Limit [dB(A)]</translation>
    </message>
    <message>
        <source>导入风力发电机或接收点</source>
        <translation>Import Turbines or Receivers</translation>
    </message>
    <message>
        <source>浏览(&amp;B)...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>文件:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>图层:</source>
        <translation>Layer:</translation>
    </message>
    <message>
        <source>风力发电机</source>
        <translation>Turbines</translation>
    </message>
    <message>
        <source>接收点</source>
        <translation>Receivers</translation>
    </message>
    <message>
        <source>导入为:</source>
        <translation>Import as:</translation>
    </message>
    <message>
        <source>源坐标系:</source>
        <translation>Source CRS:</translation>
    </message>
    <message>
        <source>X 列 (CSV):</source>
        <translation>X column (CSV):</translation>
    </message>
    <message>
        <source>Y 列 (CSV):</source>
        <translation>Y column (CSV):</translation>
    </message>
    <message>
        <source>字段映射:</source>
        <translation>Field mapping:</translation>
    </message>
    <message>
        <source>GIS 文件 (*.gpkg *.shp *.geojson *.json *.kml *.dxf *.csv);;所有文件 (*)</source>
        <translation>GIS files (*.gpkg *.shp *.geojson *.json *.kml *.dxf *.csv);;All files (*)</translation>
    </message>
    <message>
        <source>(几何)</source>
        <translation>(geometry)</translation>
    </message>
    <message>
        <source>文件自带坐标系</source>
        <translation>the file&apos;s own CRS</translation>
    </message>
    <message>
        <source>文件没有坐标系: 例如 EPSG:25832</source>
        <translation>the file has no CRS: e.g. EPSG:25832</translation>
    </message>
    <message>
        <source>本地坐标 (布局没有坐标系)</source>
        <translation>local coordinates (the layout has no CRS)</translation>
    </message>
    <message>
        <source>(不导入)</source>
        <translation>(not imported)</translation>
    </message>
    <message>
        <source>(点的 Z)</source>
        <translation>(the point&apos;s Z)</translation>
    </message>
    <message>
        <source>或固定值</source>
        <translation>or a fixed value</translation>
    </message>
    <message>
        <source>请选择文件</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>文件没有图层</source>
        <translation>The file has no layers</translation>
    </message>
    <message>
        <source>名称 &quot;%1&quot; 已在布局中或重复出现</source>
        <translation>The name &quot;%1&quot; is in the layout already or occurs twice</translation>
    </message>
    <message>
        <source>导入风力发电机</source>
        <translation>Import turbine</translation>
    </message>
    <message>
        <source>导入接收点</source>
        <translation>Import receiver</translation>
    </message>
    <message numerus="yes">
        <source>将增加 %n 个点</source>
        <translation>
            <numerusform>%n point will be added</numerusform>
            <numerusform>%n points will be added</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>导入 %n 个点</source>
        <translation>
            <numerusform>Import %n point</numerusform>
            <numerusform>Import %n points</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TLayoutWindow</name>
    <message>
        <source>图表</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>传播路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>平面图</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>移动风力发电机</source>
        <translation>Move turbine</translation>
    </message>
    <message>
        <source>移动接收点</source>
        <translation>Move receiver</translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>导出 CSV(&amp;E)...</source>
        <translation>&amp;Export CSV...</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)...</source>
        <translation>Print pre&amp;view...</translation>
    </message>
    <message>
        <source>导出 PDF(&amp;D)...</source>
        <translation>Export P&amp;DF...</translation>
    </message>
    <message>
        <source>导出图表图像(&amp;I)...</source>
        <translation>Export chart &amp;image...</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>增加风力发电机(&amp;T)</source>
        <translation>Add &amp;turbine</translation>
    </message>
    <message>
        <source>删除风力发电机</source>
        <translation>Remove turbine</translation>
    </message>
    <message>
        <source>增加接收点(&amp;R)</source>
        <translation>Add &amp;receiver</translation>
    </message>
    <message>
        <source>删除接收点</source>
        <translation>Remove receiver</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>编辑传播条件</source>
        <translation>Edit propagation conditions</translation>
    </message>
    <message>
        <source>打开布局</source>
        <translation>Open layout</translation>
    </message>
    <message>
        <source>布局文件 (*.wtl)</source>
        <translation>Layout files (*.wtl)</translation>
    </message>
    <message>
        <source>保存布局</source>
        <translation>Save layout</translation>
    </message>
    <message>
        <source>导出 CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>无法写入文件 %1</source>
        <translation>Cannot write the file %1</translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>导出图表</source>
        <translation>Export chart</translation>
    </message>
    <message>
        <source>PNG 图像 (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>增加风力发电机</source>
        <translation>Add turbine</translation>
    </message>
    <message>
        <source>增加接收点</source>
        <translation>Add receiver</translation>
    </message>
    <message>
        <source>布局已修改。是否保存修改?</source>
        <translation>The layout has been modified. Save the changes?</translation>
    </message>
    <message>
        <source>撤销 %1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>重做 %1</source>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>导入(&amp;M)...</source>
        <translation>I&amp;mport...</translation>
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
    <name>TMeasureWindResultForm</name>
    <message>
        <source>总</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>V 水平轴 [m/s]</source>
        <translation>V hub height [m/s]</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>TModePlanPage</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>允许停机</source>
        <translation>Shutdown allowed</translation>
    </message>
    <message>
        <source>威布尔尺度 A (m/s)</source>
        <translation>Weibull scale A (m/s)</translation>
    </message>
    <message>
        <source>威布尔形状 k</source>
        <translation>Weibull shape k</translation>
    </message>
    <message>
        <source>限值适用的年份比例</source>
        <translation>Share of the year the limits hold</translation>
    </message>
    <message>
        <source>时间限制 (秒)</source>
        <translation>Time limit (s)</translation>
    </message>
    <message>
        <source>固定模式的风力发电机</source>
        <translation>Turbines that keep their mode</translation>
    </message>
    <message>
        <source>优化</source>
        <translation>Optimise</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>功率</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>固定风力发电机的模式</source>
        <translation>Fix the turbine&apos;s mode</translation>
    </message>
    <message>
        <source>取消固定风力发电机的模式</source>
        <translation>Release the turbine&apos;s mode</translation>
    </message>
    <message>
        <source>布局已改变: 请重新优化。</source>
        <translation>The layout has changed: optimise again.</translation>
    </message>
    <message>
        <source>应用运行模式计划</source>
        <translation>Apply the operating-mode plan</translation>
    </message>
    <message>
        <source>威布尔分布</source>
        <translation>Weibull distribution</translation>
    </message>
    <message>
        <source>每个风速区间的小时数...</source>
        <translation>Hours per speed bin...</translation>
    </message>
    <message>
        <source>风速分布</source>
        <translation>Wind distribution</translation>
    </message>
    <message>
        <source>每个风速区间的小时数</source>
        <translation>Hours per speed bin</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv);;所有文件 (*)</source>
        <translation>CSV files (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>%1 第 %2 行: 需要 &quot;风速,小时&quot;</source>
        <translation>%1, line %2: needs &quot;speed,hours&quot;</translation>
    </message>
    <message>
        <source>%1: 没有小时数</source>
        <translation>%1: no hours</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在优化...</source>
        <translation>Optimising...</translation>
    </message>
</context>
<context>
    <name>TNoiseMapBar</name>
    <message>
        <source>噪声地图风速</source>
        <translation>Noise map wind speed</translation>
    </message>
    <message>
        <source>无地图</source>
        <translation>No map</translation>
    </message>
    <message>
        <source>%1 m/s</source>
        <translation>%1 m/s</translation>
    </message>
    <message>
        <source>噪声地图进度</source>
        <translation>Noise map progress</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>导出地图...</source>
        <translation>Export map...</translation>
    </message>
    <message>
        <source>导出噪声地图</source>
        <translation>Export noise map</translation>
    </message>
    <message>
        <source>PNG 图像 (*.png);;SVG 图形 (*.svg)</source>
        <translation>PNG image (*.png);;SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>噪声地图:</source>
        <translation>Noise map:</translation>
    </message>
    <message>
        <source>无法写入文件 %1</source>
        <translation>Cannot write the file %1</translation>
    </message>
    <message>
        <source>无法计算噪声地图: 布局无法评估</source>
        <translation>Cannot compute the noise map: the layout cannot be evaluated</translation>
    </message>
</context>
<context>
    <name>TNoiseMapTexts</name>
    <message>
        <source>本地坐标 (m)</source>
        <translation>Local coordinates (m)</translation>
    </message>
    <message>
        <source>坐标系: %1</source>
        <translation>Coordinate system: %1</translation>
    </message>
    <message>
        <source>北</source>
        <translation>N</translation>
    </message>
</context>
<context>
    <name>TPointGrid</name>
    <message>
        <source>V10米 [m/s]</source>
        <translation>V10m [m/s]</translation>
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
        <source>测量数据</source>
        <translation>Measurement data</translation>
    </message>
    <message>
        <source>背景数据</source>
        <translation>Background data</translation>
    </message>
</context>
<context>
    <name>TProductInfoForm</name>
    <message>
        <source>V 水平轴 [m/s]</source>
        <translation>V hub height [m/s]</translation>
    </message>
    <message>
        <source>V10米 [m/s]</source>
        <translation>V10m [m/s]</translation>
    </message>
    <message>
        <source>风速</source>
        <translation>Wind speed</translation>
    </message>
    <message>
        <source>V10米</source>
        <translation>V10m</translation>
    </message>
    <message>
        <source>V水平轴</source>
        <translation>V hub height</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>功率</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Lw</source>
        <translation>Lw</translation>
    </message>
</context>
<context>
    <name>TProductTableReader</name>
    <message>
        <source>表格中有一个引号没有结束</source>
        <translation>a quotation mark in the table is not closed</translation>
    </message>
    <message>
        <source>表格是空的</source>
        <translation>the table is empty</translation>
    </message>
    <message>
        <source>风速列后面至少需要一个模式的 Lw 列和功率列</source>
        <translation>after the wind speed column the table needs at least one mode&apos;s Lw and power columns</translation>
    </message>
    <message>
        <source>每个模式需要两列: Lw [dB(A)] 和功率 [kW]; 最后一个模式缺少功率列</source>
        <translation>every mode needs two columns, Lw [dB(A)] and power [kW]; the last mode has no power column</translation>
    </message>
    <message>
        <source>最多 %d 个模式, 表格有 %d 个</source>
        <translation>at most %d modes; the table has %d</translation>
    </message>
    <message>
        <source>这一列没有标题</source>
        <translation>this column has no heading</translation>
    </message>
    <message>
        <source>风速必须是 %d 到 %d m/s 之间的整数: &quot;%s&quot;</source>
        <translation>a wind speed must be a whole number from %d to %d m/s: &quot;%s&quot;</translation>
    </message>
    <message>
        <source>风速 %d m/s 出现了两次</source>
        <translation>the wind speed %d m/s appears twice</translation>
    </message>
    <message>
        <source>不是数字: &quot;%s&quot;</source>
        <translation>not a number: &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Lw 必须在 0 到 %s dB(A) 之间: %s</source>
        <translation>Lw must lie from 0 to %s dB(A): %s</translation>
    </message>
    <message>
        <source>功率必须在 0 到 %d kW 之间: %s</source>
        <translation>power must lie from 0 to %d kW: %s</translation>
    </message>
    <message>
        <source>从表格导入的模式:</source>
        <translation>Modes imported from a table:</translation>
    </message>
    <message>
        <source>表格只有标题行, 没有数据行</source>
        <translation>the table has a header row but no rows of values</translation>
    </message>
</context>
<context>
    <name>TReceiverTableModel</name>
    <message>
        <source>编辑接收点</source>
        <translation>Edit receiver</translation>
    </message>
</context>
<context>
    <name>TRecentFilesMenu</name>
    <message>
        <source>最近的文件</source>
        <translation>Recent files</translation>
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
<context>
    <name>TTableImport</name>
    <message>
        <source>无法打开档案 %1: %2。</source>
        <translation>The file %1 could not be opened: %2.</translation>
    </message>
    <message>
        <source>第 %1 行, 第 %2 列: %3。没有导入任何数据。</source>
        <translation>Row %1, column %2: %3. Nothing was imported.</translation>
    </message>
    <message>
        <source>%1。没有导入任何数据。</source>
        <translation>%1. Nothing was imported.</translation>
    </message>
</context>
<context>
    <name>TTableImportDialog</name>
    <message>
        <source>从表格导入</source>
        <translation>Import from table</translation>
    </message>
    <message>
        <source>倍频程</source>
        <translation>Octave bands</translation>
    </message>
    <message>
        <source>1/3 倍频程</source>
        <translation>Third-octave bands</translation>
    </message>
    <message>
        <source>10 米高度</source>
        <translation>10 m height</translation>
    </message>
    <message>
        <source>轮毂高度</source>
        <translation>Hub height</translation>
    </message>
    <message>
        <source>名称:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>频谱:</source>
        <translation>Spectrum:</translation>
    </message>
    <message>
        <source>轮毂高度 [米]:</source>
        <translation>Hub height [m]:</translation>
    </message>
    <message>
        <source>风速的类型:</source>
        <translation>Type of the wind speeds:</translation>
    </message>
</context>
<context>
    <name>TTurbineTableModel</name>
    <message>
        <source>选择目录条目</source>
        <translation>Choose catalogue entry</translation>
    </message>
    <message>
        <source>编辑风力发电机</source>
        <translation>Edit turbine</translation>
    </message>
</context>
<context>
    <name>TVeskCustomDoubleEdit</name>
    <message>
        <source>非有效值</source>
        <translation>Not a valid value</translation>
    </message>
    <message>
        <source>最小值是%s</source>
        <translation>The minimum is %s</translation>
    </message>
    <message>
        <source>最大值是%s</source>
        <translation>The maximum is %s</translation>
    </message>
</context>
<context>
    <name>TVeskCustomIntegerEdit</name>
    <message>
        <source>非有效值</source>
        <translation>Not a valid value</translation>
    </message>
    <message>
        <source>最小值是 %1</source>
        <translation>The minimum is %1</translation>
    </message>
    <message>
        <source>最大值是 %1</source>
        <translation>The maximum is %1</translation>
    </message>
</context>
<context>
    <name>TWindResultForm</name>
    <message>
        <source>功率</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>V 水平轴 [m/s]</source>
        <translation>V hub height [m/s]</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>TempDirStream</name>
    <message>
        <source>无法找到需要打开的档案 %s。</source>
        <translation>Cannot find the file %s to open.</translation>
    </message>
    <message>
        <source>进入档案 %s 被拒</source>
        <translation>Access to the file %s was denied</translation>
    </message>
</context>
<context>
    <name>TfrmAboutWT</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>TfrmPrintWT</name>
    <message>
        <source>PDF 文件</source>
        <translation>PDF file</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印机</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>名称:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>包括图表</source>
        <translation>Include the chart</translation>
    </message>
    <message>
        <source>复制数量:</source>
        <translation>Number of copies:</translation>
    </message>
    <message>
        <source>页眉和页脚</source>
        <translation>Header and footer</translation>
    </message>
    <message>
        <source>页眉文字</source>
        <translation>Header texts</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>制作成 &amp;PDF</source>
        <translation>Make &amp;PDF</translation>
    </message>
    <message>
        <source>属性(&amp;R)</source>
        <translation>P&amp;roperties</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>yyyy年M月d日 hh:mm</source>
        <translation>d MMMM yyyy, hh:mm</translation>
    </message>
    <message>
        <source>页脚文字</source>
        <translation>Footer texts</translation>
    </message>
</context>
<context>
    <name>TurbineReport</name>
    <message>
        <source> [米])[dB(A)]</source>
        <translation> [m])[dB(A)]</translation>
    </message>
    <message>
        <source>图表 : </source>
        <translation>Chart: </translation>
    </message>
    <message>
        <source>风力发电机摘要</source>
        <translation>Wind turbine summary</translation>
    </message>
    <message>
        <source>名称: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>制造商</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>轴的高度 [米] :</source>
        <translation>Hub height [m]:</translation>
    </message>
    <message>
        <source>转子宽度 [米]</source>
        <translation>Rotor diameter [m]</translation>
    </message>
    <message>
        <source>发表日期</source>
        <translation>Date published</translation>
    </message>
    <message>
        <source>切入速度 [m/s]</source>
        <translation>Cut-in speed [m/s]</translation>
    </message>
    <message>
        <source>切出速度 [m/s]</source>
        <translation>Cut-out speed [m/s]</translation>
    </message>
    <message>
        <source>粗糙度</source>
        <translation>Roughness</translation>
    </message>
    <message>
        <source>方向修正</source>
        <translation>Direction correction</translation>
    </message>
    <message>
        <source>额外信息</source>
        <translation>Additional information</translation>
    </message>
    <message>
        <source>模式的数目: </source>
        <translation>Number of modes: </translation>
    </message>
    <message>
        <source>频率 Hz</source>
        <translation>Frequency Hz</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>低 [dB(A)]</source>
        <translation>Low [dB(A)]</translation>
    </message>
    <message>
        <source>中间 [dB(A)]</source>
        <translation>Middle [dB(A)]</translation>
    </message>
    <message>
        <source>高 [dB(A)]</source>
        <translation>High [dB(A)]</translation>
    </message>
    <message>
        <source>测量的数目</source>
        <translation>Number of measurements</translation>
    </message>
    <message>
        <source>背景测量的数目</source>
        <translation>Number of background measurements</translation>
    </message>
    <message>
        <source>气象修正</source>
        <translation>Meteorological correction</translation>
    </message>
    <message>
        <source>温度 [K]</source>
        <translation>Temperature [K]</translation>
    </message>
    <message>
        <source>气压 [kPa]</source>
        <translation>Air pressure [kPa]</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>模式 </source>
        <translation>Mode </translation>
    </message>
    <message>
        <source>功率</source>
        <translation>Power</translation>
    </message>
</context>
<context>
    <name>TveskCustomStringEdit</name>
    <message>
        <source>值无效</source>
        <translation>Invalid value</translation>
    </message>
</context>
<context>
    <name>TveskGrid</name>
    <message>
        <source>值</source>
        <translation>value</translation>
    </message>
    <message>
        <source>值无效</source>
        <translation>Invalid value</translation>
    </message>
</context>
<context>
    <name>TveskToolBar</name>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>添加或者移除键</source>
        <translation>Add or remove buttons</translation>
    </message>
</context>
<context>
    <name>Velmora</name>
    <message>
        <source>Velmora, 风力发电机及其噪声排放的目录</source>
        <translation>Velmora, the catalogue of wind turbines and their noise emission</translation>
    </message>
    <message>
        <source>数据库文件 (*.wt)</source>
        <translation>a catalogue file (*.wt)</translation>
    </message>
</context>
</TS>
