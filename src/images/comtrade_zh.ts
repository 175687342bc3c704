<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CMdiMainFrame</name>
    <message>
        <location filename="../app/cmdimainframe.cpp" line="37"/>
        <source>Quillmark Toolset</source>
        <translation>Quillmark 工具集</translation>
    </message>
</context>
<context>
    <name>CSetup</name>
    <message>
        <location filename="../app/ctoolworkbench.cpp" line="69"/>
        <location filename="../app/ctoolworkbench.cpp" line="171"/>
        <source>Toolbar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <location filename="../app/ctoolworkbench.cpp" line="78"/>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <location filename="../app/ctoolworkbench.cpp" line="84"/>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <location filename="../app/ctoolworkbench.cpp" line="165"/>
        <source>Recent Files</source>
        <translation>最近打开的文件</translation>
    </message>
    <message>
        <location filename="../app/ctoolworkbench.cpp" line="167"/>
        <source>&amp;Window(W)</source>
        <translation>窗口(&amp;W)</translation>
    </message>
    <message>
        <location filename="../app/ctoolworkbench.cpp" line="169"/>
        <source>&amp;Help(L)</source>
        <translation>帮助(&amp;L)</translation>
    </message>
</context>
<context>
    <name>CToolActions</name>
    <message>
        <location filename="../app/ctoolactions.cpp" line="152"/>
        <source>English</source>
        <translation>英文</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="154"/>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="156"/>
        <source>Russia</source>
        <translation>俄文</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="188"/>
        <source>Clear Recent History</source>
        <translation>清除最近记录</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="189"/>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="190"/>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="191"/>
        <source>Prev</source>
        <translation>上一个</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="192"/>
        <source>Flat</source>
        <translation>平铺</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="193"/>
        <source>Overlap</source>
        <translation>层叠</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="194"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="195"/>
        <source>Close All</source>
        <translation>全部关闭</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="209"/>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="211"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="265"/>
        <source>about</source>
        <translation>关于</translation>
    </message>
    <message>
        <location filename="../app/ctoolactions.cpp" line="266"/>
        <source>Quillmark analysis Tool
 ver:1.0 </source>
        <translation>Quillmark 分析工具
 版本:1.0 </translation>
    </message>
</context>
<context>
    <name>CToolApp</name>
    <message>
        <location filename="../app/ctoolapp.cpp" line="33"/>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../app/ctoolapp.cpp" line="34"/>
        <source>Tarvo-3100 Quillmark</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../app/startup.cpp" line="25"/>
        <source>Quillmark</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
