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
    <name>ClientColumns</name>
    <message>
        <source>客户端名称</source>
        <translation>Client name</translation>
    </message>
    <message>
        <source>CPU 速度</source>
        <translation>CPU speed</translation>
    </message>
    <message>
        <source>OS 版本</source>
        <translation>OS version</translation>
    </message>
    <message>
        <source>激活的工作</source>
        <translation>Active job</translation>
    </message>
    <message>
        <source>工作完成</source>
        <translation>Jobs done</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>最后回答</source>
        <translation>Last answer</translation>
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
    <name>Ostrel</name>
    <message>
        <source>本机没有网络地址</source>
        <translation>This machine has no network address</translation>
    </message>
    <message>
        <source>Ostrel 在 %1:%2 运行, 共享的目录 %3</source>
        <translation>Ostrel runs on %1:%2, share directory %3</translation>
    </message>
    <message>
        <source>Ostrel 结束</source>
        <translation>Ostrel ended</translation>
    </message>
    <message>
        <source>Ostrel, 计算机的服务器管理.
结束状态: 0 正常结束, 1 没有网络地址或端口无法打开, 2 命令行错误.</source>
        <translation>Ostrel, the server manager of the calculation clients.
Exit statuses: 0 ended normally, 1 no network address or no port could be opened, 2 wrong command line.</translation>
    </message>
    <message>
        <source>不开窗口运行, 日志写到标准错误; SIGTERM 或 SIGINT 结束.</source>
        <translation>Run without a window, logging to standard error; SIGTERM or SIGINT ends it.</translation>
    </message>
    <message>
        <source>本次使用的共享的目录 (其 Clients_V4 存放登记档案).</source>
        <translation>Share directory for this run (its Clients_V4 holds the registration files).</translation>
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
        <translation>no such file or folder</translation>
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
        <translation>too many symbolic links, or a loop of them</translation>
    </message>
    <message>
        <source>读写设备时出错</source>
        <translation>input/output error on the device</translation>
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
    <name>TServerManager</name>
    <message>
        <source>无法建立客户端目录 %1</source>
        <translation>Cannot create the client directory %1</translation>
    </message>
    <message>
        <source>无法读取客户端目录 %1</source>
        <translation>Cannot read the client directory %1</translation>
    </message>
    <message>
        <source>跳过无法读取的登记档案 %1</source>
        <translation>Skipped the unreadable registration file %1</translation>
    </message>
    <message>
        <source>计算机 %1 (%2) 已加入</source>
        <translation>Computer %1 (%2) joined</translation>
    </message>
    <message>
        <source>计算机 %1 (%2) 已删除</source>
        <translation>Computer %1 (%2) dropped</translation>
    </message>
    <message>
        <source>拒绝 %1:%2 的数据报: %3</source>
        <translation>Refused a datagram from %1:%2: %3</translation>
    </message>
    <message>
        <source>%1 (此前一分钟内另有 %2 个同源的未记录)</source>
        <translation>%1 (%2 more from this source in the last minute not logged)</translation>
    </message>
    <message>
        <source>无法使用共享的目录 %1, 暂时改用 %2; 每次刷新时再试</source>
        <translation>Cannot use the share directory %1, using %2 for now; tried again at every refresh</translation>
    </message>
    <message>
        <source>共享的目录 %1 又可以使用</source>
        <translation>The share directory %1 can be used again</translation>
    </message>
    <message>
        <source>登记档案 %1 拒绝: %2:%3 是 %4</source>
        <translation>Registration file %1 refused: %2:%3 is %4</translation>
    </message>
    <message>
        <source>拒绝 %1:%2 的信息 [%3] (%4)</source>
        <translation>Refused message [%3] from %1:%2 (%4)</translation>
    </message>
    <message>
        <source>不是信息答复</source>
        <translation>not an information answer</translation>
    </message>
    <message>
        <source>记录不完整</source>
        <translation>incomplete record</translation>
    </message>
    <message>
        <source>没有要求等待这个答复</source>
        <translation>no request waits for this answer</translation>
    </message>
    <message>
        <source>无法与 %1 通讯: %2</source>
        <translation>Cannot communicate with %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>所有 %n 个端口 (%1 至 %2) 都无法打开, 不能与计算机连接</source>
        <translation>
            <numerusform>The port %1 could not be opened; no computer can be reached</numerusform>
            <numerusform>None of the %n ports (%1 to %2) could be opened; no computer can be reached</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>接收缓冲区满, 内核丢弃了 %n 个数据报 (共 %1); 缺少的答复算作没有答复</source>
        <translation>
            <numerusform>Receive buffer full: the kernel dropped %n datagram (%1 in all); missing answers count as no answer</numerusform>
            <numerusform>Receive buffer full: the kernel dropped %n datagrams (%1 in all); missing answers count as no answer</numerusform>
        </translation>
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
    <name>TfrmServerManager</name>
    <message>
        <source>重启</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>关掉</source>
        <translation>Shut down</translation>
    </message>
    <message>
        <source>共享的目录</source>
        <translation>Share directory</translation>
    </message>
    <message>
        <source>行动</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>本机 %1:%2</source>
        <translation>Here %1:%2</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>not connected</translation>
    </message>
    <message>
        <source>上次刷新 %1</source>
        <translation>last refresh %1</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>列队 %1</source>
        <translation>queued %1</translation>
    </message>
    <message>
        <source>共享的目录是临时目录, 其中的登记档案在 Ostrel 结束时删除</source>
        <translation>The share directory is temporary: its registration files are removed when Ostrel ends</translation>
    </message>
    <message>
        <source>错误: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>共享的目录 %1 已保存为默认</source>
        <translation>Share directory %1 saved as the default</translation>
    </message>
    <message>
        <source>日志档案: %1</source>
        <translation>Log file: %1</translation>
    </message>
    <message>
        <source>没有日志档案</source>
        <translation>No log file</translation>
    </message>
    <message>
        <source>保存为默认(&amp;S)</source>
        <translation>&amp;Save as default</translation>
    </message>
    <message>
        <source>选择全部(&amp;A)</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>自动刷新(&amp;U)</source>
        <translation>Refresh a&amp;utomatically</translation>
    </message>
    <message>
        <source>现在刷新(&amp;R)</source>
        <translation>&amp;Refresh now</translation>
    </message>
    <message>
        <source>指令的参数(&amp;P):</source>
        <translation>Command &amp;parameter:</translation>
    </message>
    <message>
        <source>选择目录(&amp;D)</source>
        <translation>Choose fol&amp;der</translation>
    </message>
    <message>
        <source>选择挡案(&amp;F)</source>
        <translation>Select &amp;file</translation>
    </message>
    <message>
        <source>执行指令(&amp;E)</source>
        <translation>&amp;Execute command</translation>
    </message>
    <message>
        <source>日志(&amp;G)</source>
        <translation>Lo&amp;g</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>选择共享的目录</source>
        <translation>Choose the share directory</translation>
    </message>
    <message>
        <source>计算机</source>
        <translation>Computers</translation>
    </message>
    <message>
        <source>指令</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>共享的目录无法使用, 暂时改用临时目录; 每次刷新时再试</source>
        <translation>Share directory unavailable, using the temporary one for now; tried again at every refresh</translation>
    </message>
    <message numerus="yes">
        <source>%n 台计算机</source>
        <translation>
            <numerusform>%n computer</numerusform>
            <numerusform>%n computers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>接收缓冲区满, %n 个答复丢失</source>
        <translation>
            <numerusform>Receive buffer full, %n answer lost</numerusform>
            <numerusform>Receive buffer full, %n answers lost</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个登记档案被拒绝 (见日志)</source>
        <translation>
            <numerusform>%n registration file refused (see the log)</numerusform>
            <numerusform>%n registration files refused (see the log)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>向 %n 台计算机发送 %1?</source>
        <translation>
            <numerusform>Send %1 to %n computer?</numerusform>
            <numerusform>Send %1 to %n computers?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>指令 %1 已发送至 %n 台计算机</source>
        <translation>
            <numerusform>Command %1 sent to %n computer</numerusform>
            <numerusform>Command %1 sent to %n computers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrel-cli</name>
    <message>
        <source>重启</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>关掉</source>
        <translation>Shut down</translation>
    </message>
    <message>
        <source>用法: send Restart|Shut_Down 参数 --to 计算机... | --all</source>
        <translation>Usage: send Restart|Shut_Down PARAMETER --to CLIENT... | --all</translation>
    </message>
    <message>
        <source>请给 --to 或 --all 其中之一</source>
        <translation>Give either --to or --all</translation>
    </message>
    <message>
        <source>没有计算机叫 %1</source>
        <translation>No computer is called %1</translation>
    </message>
    <message>
        <source>%1 台计算机叫 %2; 用 地址:端口 或 --every-match</source>
        <translation>%1 computers are called %2; use ADDRESS:PORT or --every-match</translation>
    </message>
    <message>
        <source>显示这个说明.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>显示版本.</source>
        <translation>Show the version.</translation>
    </message>
    <message>
        <source>list 以 JSON 输出.</source>
        <translation>list prints JSON.</translation>
    </message>
    <message>
        <source>list 以 CSV 输出.</source>
        <translation>list prints CSV.</translation>
    </message>
    <message>
        <source>send 的目标: 名称或 地址:端口 (可多次).</source>
        <translation>Target of send: name or ADDRESS:PORT (may be repeated).</translation>
    </message>
    <message>
        <source>send 至全部计算机.</source>
        <translation>send to all computers.</translation>
    </message>
    <message>
        <source>名称指多台计算机时, 发送至全部.</source>
        <translation>When a name means several computers, send to all of them.</translation>
    </message>
    <message>
        <source>本次使用的共享的目录.</source>
        <translation>Share directory for this run.</translation>
    </message>
    <message>
        <source>list, send 或 watch</source>
        <translation>list, send or watch</translation>
    </message>
    <message>
        <source>请给指令 list, send 或 watch (--help 显示说明)</source>
        <translation>Give the command list, send or watch (--help shows the help)</translation>
    </message>
    <message>
        <source>--json 和 --csv 只能给一个</source>
        <translation>Give only one of --json and --csv</translation>
    </message>
    <message>
        <source>本机没有网络地址</source>
        <translation>This machine has no network address</translation>
    </message>
    <message>
        <source>%1 没有列出的计算机</source>
        <translation>No computer is listed at %1</translation>
    </message>
    <message>
        <source>Ostrel 的命令行.
  list [--json|--csv]                 扫描一次, 刷新一次, 然后列出计算机
  send 指令 参数 --to 计算机...        发送 Restart 或 Shut_Down (计算机: 名称或 地址:端口)
  send 指令 参数 --all                 发送至全部计算机
  watch                               列出加入和删除的计算机, 直到 SIGTERM 或 SIGINT
结束状态: 0 成功, 1 失败 (没有网络地址, 端口无法打开), 2 命令行错误,
3 没有这样的计算机, 4 名称指多台计算机, 5 有答复丢失 (接收缓冲区满)</source>
        <translation>Ostrel&apos;s command line.
  list [--json|--csv]                 one scan and refresh round, then the computers
  send COMMAND PARAM --to CLIENT...   send Restart or Shut_Down (CLIENT: name or ADDRESS:PORT)
  send COMMAND PARAM --all            send to all computers
  watch                               print computers joining and dropping until SIGTERM or SIGINT
Exit statuses: 0 success, 1 failure (no network address, no port could be opened), 2 wrong command line,
3 no such computer, 4 a name matches several computers, 5 answers lost (receive buffer full)</translation>
    </message>
    <message>
        <source>最长等候答复的秒数 (默认 10); 全部回答后立刻结束.</source>
        <translation>Longest wait for the answers in seconds (default 10); ends as soon as all have answered.</translation>
    </message>
    <message>
        <source>--timeout 需要大于 0 且不超过 3600 的秒数</source>
        <translation>--timeout needs a number of seconds above 0 and at most 3600</translation>
    </message>
    <message numerus="yes">
        <source>指令 %1 已发送至 %n 台计算机</source>
        <translation>
            <numerusform>Command %1 sent to %n computer</numerusform>
            <numerusform>Command %1 sent to %n computers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个数据报因接收缓冲区满而丢失; 列表可能不完整 (net.core.rmem_max)</source>
        <translation>
            <numerusform>%n datagram lost to a full receive buffer; the list may be incomplete (net.core.rmem_max)</numerusform>
            <numerusform>%n datagrams lost to a full receive buffer; the list may be incomplete (net.core.rmem_max)</numerusform>
        </translation>
    </message>
    <message>
        <source>运行 ostrel-cli --help 显示用法</source>
        <translation>Run ostrel-cli --help for the usage</translation>
    </message>
</context>
</TS>
