<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AnalysisRefusal</name>
    <message>
        <source>No channel is chosen for %1.</source>
        <translation>未为 %1 选择通道。</translation>
    </message>
    <message>
        <source>The record has no channel &quot;%1&quot; for %2.</source>
        <translation>录波中没有用于 %2 的通道“%1”。</translation>
    </message>
    <message>
        <source>Sampled at %1 Hz, a cycle of %2 Hz holds %3 samples; an analysis needs at least %4.</source>
        <translation>采样率 %1 Hz 下，%2 Hz 的一个周波只有 %3 个采样点；分析至少需要 %4 个。</translation>
    </message>
    <message>
        <source>The record holds %1 samples, fewer than one cycle of %2 Hz and a sample (%3).</source>
        <translation>录波只有 %1 个采样点，少于 %2 Hz 的一个周波加一个采样点（%3 个）。</translation>
    </message>
    <message>
        <source>The record has no samples at a sampling rate.</source>
        <translation>录波没有按采样率记录的采样点。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>CAnaAxisSet</name>
    <message>
        <source>Raw Value</source>
        <translation>原始值</translation>
    </message>
    <message>
        <source>Equipment Value</source>
        <translation>一次值</translation>
    </message>
    <message>
        <source>Secondary Value</source>
        <translation>二次值</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Current Data Type</source>
        <translation>当前数据类型</translation>
    </message>
    <message>
        <source>Channel Sequence</source>
        <translation>通道序号</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>通道名称</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Coefficient </source>
        <translation>系数 </translation>
    </message>
    <message>
        <source>First Order Factor</source>
        <translation>一次系数</translation>
    </message>
    <message>
        <source>Second Order Factor</source>
        <translation>二次系数</translation>
    </message>
    <message>
        <source>Characteristic Symbol</source>
        <translation>特征标识</translation>
    </message>
    <message>
        <source>Analogue Channel Coordinate Setting</source>
        <translation>模拟量通道坐标设置</translation>
    </message>
    <message>
        <source>Channel Infomation</source>
        <translation>通道信息</translation>
    </message>
    <message>
        <source>Coordinate Setting</source>
        <translation>坐标设置</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Raw Max</source>
        <translation>原始最大值</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Raw Min</source>
        <translation>原始最小值</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Alt+O</source>
        <translation>Alt+O</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Alt+C</source>
        <translation>Alt+C</translation>
    </message>
</context>
<context>
    <name>CAnaAxisShow</name>
    <message>
        <source>Hide This Channel</source>
        <translation>隐藏该通道</translation>
    </message>
    <message>
        <source>Restore to Default Group</source>
        <translation>恢复到默认分组</translation>
    </message>
    <message>
        <source>Coordinate Setting</source>
        <translation>坐标设置</translation>
    </message>
    <message>
        <source>Wave Amplitude Zoom In</source>
        <translation>波形幅值放大</translation>
    </message>
    <message>
        <source>Wave Amplitude Zoom Out</source>
        <translation>波形幅值缩小</translation>
    </message>
</context>
<context>
    <name>CAnaGroupBase</name>
    <message>
        <source>Analogue group configure</source>
        <translation>模拟量分组配置</translation>
    </message>
    <message>
        <source>textLabel1</source>
        <translation>textLabel1</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>New Item</source>
        <translation>New Item</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CAnaGroupSet</name>
    <message>
        <source>Analogue Channel Group</source>
        <translation>模拟量通道分组</translation>
    </message>
    <message>
        <source>Channel List</source>
        <translation>通道列表</translation>
    </message>
    <message>
        <source>Group No.</source>
        <translation>组号</translation>
    </message>
    <message>
        <source>Default Group</source>
        <translation>默认分组</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CAnaHormView1</name>
    <message>
        <source>Harmonic Analysis Result</source>
        <translation>谐波分析结果</translation>
    </message>
    <message>
        <source>Harmonic Bar</source>
        <translation>谐波柱状图</translation>
    </message>
    <message>
        <source>Harmonic Pie</source>
        <translation>谐波饼图</translation>
    </message>
</context>
<context>
    <name>CAnaImpedView1</name>
    <message>
        <source>Impedance Analysis Result</source>
        <translation>阻抗分析结果</translation>
    </message>
</context>
<context>
    <name>CAnaSeqView1</name>
    <message>
        <source>Phase-Sequence Component Result</source>
        <translation>相序分量结果</translation>
    </message>
</context>
<context>
    <name>CAnaTableBase</name>
    <message>
        <source>MyDialog</source>
        <translation>MyDialog</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>d</source>
        <translation>d</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CAnaTableSet</name>
    <message>
        <source>Analogue Channel Information</source>
        <translation>模拟量通道信息</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>线型</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>线宽</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>相别</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>监视元件</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
</context>
<context>
    <name>CAnalysisView1</name>
    <message>
        <source>Analysis Result</source>
        <translation>分析结果</translation>
    </message>
    <message>
        <source>Current Value</source>
        <translation>当前值</translation>
    </message>
    <message>
        <source>Vectogram</source>
        <translation>相量图</translation>
    </message>
    <message>
        <source>Header File</source>
        <translation>头文件</translation>
    </message>
    <message>
        <source>Configuration File</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>通道名称</translation>
    </message>
    <message>
        <source>Sample Value</source>
        <translation>采样值</translation>
    </message>
    <message>
        <source>Effective Value</source>
        <translation>有效值</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>幅值</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Real</source>
        <translation>实部</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>虚部</translation>
    </message>
</context>
<context>
    <name>CBarGraphShow</name>
    <message>
        <source>Default Bar Graph</source>
        <translation>默认柱状图</translation>
    </message>
    <message>
        <source>Default Graph Name</source>
        <translation>默认图名</translation>
    </message>
    <message>
        <source>Default Data</source>
        <translation>默认数据</translation>
    </message>
    <message>
        <source>Window Title</source>
        <translation>窗口标题</translation>
    </message>
    <message>
        <source>Pie Title</source>
        <translation>饼图标题</translation>
    </message>
    <message>
        <source>Numeric Name</source>
        <translation>数值名称</translation>
    </message>
    <message>
        <source>X-axis Name</source>
        <translation>X轴名称</translation>
    </message>
    <message>
        <source>Y-axis Name</source>
        <translation>Y轴名称</translation>
    </message>
    <message>
        <source>Window Width</source>
        <translation>窗口宽度</translation>
    </message>
    <message>
        <source>Window Height</source>
        <translation>窗口高度</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Bar Color</source>
        <translation>柱颜色</translation>
    </message>
    <message>
        <source>X-axis Granularity</source>
        <translation>X轴刻度间距</translation>
    </message>
    <message>
        <source>Y-axis Granularity</source>
        <translation>Y轴刻度间距</translation>
    </message>
    <message>
        <source>Show X-axis Big Granularity</source>
        <translation>显示X轴大刻度</translation>
    </message>
    <message>
        <source>Show X-axis Small Granularity</source>
        <translation>显示X轴小刻度</translation>
    </message>
    <message>
        <source>Show Y-axis Big Granularity</source>
        <translation>显示Y轴大刻度</translation>
    </message>
    <message>
        <source>Show Y-axis Small Granularity</source>
        <translation>显示Y轴小刻度</translation>
    </message>
    <message>
        <source>Show Numerics</source>
        <translation>显示数值</translation>
    </message>
    <message>
        <source>Fix Max Y-axis Value</source>
        <translation>固定Y轴最大值</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>X-axis Font Name</source>
        <translation>X轴字体名称</translation>
    </message>
    <message>
        <source>X-axis Font Size</source>
        <translation>X轴字体大小</translation>
    </message>
    <message>
        <source>Y-axis Font Name</source>
        <translation>Y轴字体名称</translation>
    </message>
    <message>
        <source>Y-axis Font Size</source>
        <translation>Y轴字体大小</translation>
    </message>
    <message>
        <source>Numeric Font Name</source>
        <translation>数值字体名称</translation>
    </message>
    <message>
        <source>Numeric Font Size</source>
        <translation>数值字体大小</translation>
    </message>
    <message>
        <source>Bar Dispaly Attributes</source>
        <translation>柱状图显示属性</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>次数</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>幅值</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>&amp;Attribute</source>
        <translation>属性(&amp;A)</translation>
    </message>
    <message>
        <source>Show in List</source>
        <translation>列表显示</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>打印(&amp;P)</translation>
    </message>
</context>
<context>
    <name>CBarShowAttrDlg</name>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Bar Color</source>
        <translation>柱颜色</translation>
    </message>
    <message>
        <source>X-axis Granularity</source>
        <translation>X轴刻度间距</translation>
    </message>
    <message>
        <source>Y-axis Granularity</source>
        <translation>Y轴刻度间距</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>X-axis Font Name</source>
        <translation>X轴字体名称</translation>
    </message>
    <message>
        <source>Y-axis Font Name</source>
        <translation>Y轴字体名称</translation>
    </message>
    <message>
        <source>Numeric Font Name</source>
        <translation>数值字体名称</translation>
    </message>
    <message>
        <source>Show X-axis Big Granularity</source>
        <translation>显示X轴大刻度</translation>
    </message>
    <message>
        <source>Show X-axis Small Granularity</source>
        <translation>显示X轴小刻度</translation>
    </message>
    <message>
        <source>Show Y-axis Big Granularity</source>
        <translation>显示Y轴大刻度</translation>
    </message>
    <message>
        <source>Show Y-axis Small Granularity</source>
        <translation>显示Y轴小刻度</translation>
    </message>
    <message>
        <source>Fix Max Y-axis Value</source>
        <translation>固定Y轴最大值</translation>
    </message>
    <message>
        <source>Show Numerics</source>
        <translation>显示数值</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>字体...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
</context>
<context>
    <name>CBaseCompute</name>
    <message>
        <source>Base Compute</source>
        <translation>基本计算</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>RMS Angle Calculation</source>
        <translation>有效值相角计算</translation>
    </message>
    <message>
        <source>Frequency Calculation</source>
        <translation>频率计算</translation>
    </message>
    <message>
        <source>Average Calculation</source>
        <translation>平均值计算</translation>
    </message>
    <message>
        <source>Peak Calculation</source>
        <translation>峰值计算</translation>
    </message>
    <message>
        <source>Trip Calculation</source>
        <translation>越限计算</translation>
    </message>
    <message>
        <source>Clear SOE</source>
        <translation>清除事件顺序记录</translation>
    </message>
    <message>
        <source>Wave Output</source>
        <translation>波形输出</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>乘法</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>除法</translation>
    </message>
    <message>
        <source>Absolute Value</source>
        <translation>绝对值</translation>
    </message>
    <message>
        <source>N-th Power</source>
        <translation>N次方</translation>
    </message>
    <message>
        <source>Calculation Type</source>
        <translation>计算类型</translation>
    </message>
    <message>
        <source>Wave Name</source>
        <translation>波形名称</translation>
    </message>
    <message>
        <source>RMS Name</source>
        <translation>有效值名称</translation>
    </message>
    <message>
        <source>Angle Name</source>
        <translation>相角名称</translation>
    </message>
    <message>
        <source>Angle Type</source>
        <translation>相角类型</translation>
    </message>
    <message>
        <source>Degree</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Frequency Name</source>
        <translation>频率名称</translation>
    </message>
    <message>
        <source>Average Dot Count</source>
        <translation>平均点数</translation>
    </message>
    <message>
        <source>Average Value Name</source>
        <translation>平均值名称</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>Time of Max Value</source>
        <translation>最大值时间</translation>
    </message>
    <message>
        <source>Time of Min Value</source>
        <translation>最小值时间</translation>
    </message>
    <message>
        <source>Analog Lower Bound</source>
        <translation>模拟量下限</translation>
    </message>
    <message>
        <source>Analog Upper Bound</source>
        <translation>模拟量上限</translation>
    </message>
    <message>
        <source>Output Wave</source>
        <translation>输出波形</translation>
    </message>
    <message>
        <source>Input Wave Name</source>
        <translation>输入波形名称</translation>
    </message>
    <message>
        <source>Output Wave Name</source>
        <translation>输出波形名称</translation>
    </message>
    <message>
        <source>Multi Factor</source>
        <translation>乘系数</translation>
    </message>
    <message>
        <source>Additional Factor</source>
        <translation>附加系数</translation>
    </message>
    <message>
        <source>Division Factor</source>
        <translation>除系数</translation>
    </message>
    <message>
        <source>n-th Power Factor</source>
        <translation>幂次系数</translation>
    </message>
    <message>
        <source>Output Page</source>
        <translation>输出页</translation>
    </message>
    <message>
        <source>SOETime%d</source>
        <translation>SOETime%d</translation>
    </message>
    <message>
        <source>SOEType%d</source>
        <translation>SOEType%d</translation>
    </message>
    <message>
        <source>SOEValue%d</source>
        <translation>SOEValue%d</translation>
    </message>
    <message>
        <source>Over Upper Limited</source>
        <translation>越上限</translation>
    </message>
    <message>
        <source>Over Lower Limited</source>
        <translation>越下限</translation>
    </message>
    <message>
        <source>Recovery From Over Upper Limited</source>
        <translation>越上限恢复</translation>
    </message>
    <message>
        <source>Recovery From Over Lower Limited</source>
        <translation>越下限恢复</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>动作</translation>
    </message>
    <message>
        <source>Turn On</source>
        <translation>合</translation>
    </message>
    <message>
        <source>Recovery</source>
        <translation>复归</translation>
    </message>
    <message>
        <source>Turn Off</source>
        <translation>分</translation>
    </message>
    <message>
        <source>The RMS value and angle are not computed.</source>
        <translation>未计算有效值和相角。</translation>
    </message>
    <message>
        <source>The frequency is not computed.</source>
        <translation>未计算频率。</translation>
    </message>
    <message>
        <source>The peak value is not computed.</source>
        <translation>未计算峰值。</translation>
    </message>
    <message>
        <source>The trips are not found.</source>
        <translation>未查找越限。</translation>
    </message>
</context>
<context>
    <name>CComtradeFile</name>
    <message>
        <source>%1 is a single-file record (.CFF), which cannot be read; open a record set (.CFG and .DAT).</source>
        <translation>%1 是单文件录波 (.CFF)，无法读取；请打开录波文件组 (.CFG 和 .DAT)。</translation>
    </message>
    <message>
        <source>Opening cancelled</source>
        <translation>已取消打开</translation>
    </message>
    <message>
        <source>Data File Open Failed</source>
        <translation>数据文件打开失败</translation>
    </message>
    <message>
        <source>Configuration file %1, line %2: %3</source>
        <translation>配置文件 %1 第 %2 行：%3</translation>
    </message>
    <message>
        <source>Data file %1, record %2: wrong format</source>
        <translation>数据文件 %1 第 %2 行格式不正确</translation>
    </message>
    <message>
        <source>Data file %1, record %2: time stamp error</source>
        <translation>数据文件 %1 第 %2 条记录：时间标签错误</translation>
    </message>
    <message>
        <source>Configuration file %1 is too large for a configuration file: %2 bytes, at most %3</source>
        <translation>配置文件 %1 过大，不是有效的配置文件：%2 字节，最多 %3 字节</translation>
    </message>
    <message>
        <source>Header file %1 is too large for a header file: %2 bytes, at most %3</source>
        <translation>头文件 %1 过大，不是有效的头文件：%2 字节，最多 %3 字节</translation>
    </message>
    <message>
        <source>analogue channel %1 (%2): its factor a or b is not a finite number, so its values show as %3</source>
        <translation>模拟通道 %1（%2）：系数 a 或 b 不是有限数值，该通道的数值均显示为 %3</translation>
    </message>
    <message>
        <source>The saved files could not be put in place: %1</source>
        <translation>保存的文件无法放到位：%1</translation>
    </message>
    <message>
        <source>The record %1 was being saved when the saving stopped, and it could not be put right: %2 cannot be moved or removed</source>
        <translation>记录 %1 在保存过程中被中断，且无法修复：%2 无法移动或删除</translation>
    </message>
    <message>
        <source>Data file %1: the data ends after record %2 of %3</source>
        <translation>数据文件 %1 的数据在第 %2 个记录后结束（应有 %3 个记录）</translation>
    </message>
    <message>
        <source>Data file %1, record %2: a value lies outside the range of a sample</source>
        <translation>数据文件 %1 第 %2 行：数值超出采样值的表示范围</translation>
    </message>
    <message>
        <source>Config Files Open Failed</source>
        <translation>配置文件打开失败</translation>
    </message>
    <message>
        <source>Channel Count Error</source>
        <translation>通道数错误</translation>
    </message>
    <message>
        <source>Channel Count Over Limited</source>
        <translation>通道数超出限制</translation>
    </message>
    <message>
        <source>Sample Count Error</source>
        <translation>采样点数错误</translation>
    </message>
    <message>
        <source>Format Error!</source>
        <translation>格式错误！</translation>
    </message>
    <message>
        <source>Config File Write Failed</source>
        <translation>配置文件写入失败</translation>
    </message>
    <message>
        <source>The record is too large to be held in memory</source>
        <translation>录波记录过大，无法载入内存</translation>
    </message>
    <message>
        <source>Data File Time Stamp Error</source>
        <translation>数据文件时标错误</translation>
    </message>
    <message>
        <source>Channel %1, sample %2: the value %3 does not fit a BINARY data file</source>
        <translation>通道 %1，采样点 %2：数值 %3 超出 BINARY 数据文件的表示范围</translation>
    </message>
    <message>
        <source>Data File Write Failed</source>
        <translation>数据文件写入失败</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Display Attribute</source>
        <translation>显示属性</translation>
    </message>
    <message>
        <source>Value Type</source>
        <translation>数值类型</translation>
    </message>
    <message>
        <source>Sampling Width</source>
        <translation>采样点宽度</translation>
    </message>
    <message>
        <source>Grid Height</source>
        <translation>网格高度</translation>
    </message>
    <message>
        <source>State Channel Height</source>
        <translation>开关量通道高度</translation>
    </message>
    <message>
        <source>Analogous Channel Display</source>
        <translation>模拟量通道显示</translation>
    </message>
    <message>
        <source>Analogous Channel Count</source>
        <translation>模拟量通道数</translation>
    </message>
    <message>
        <source>Analogous Channel</source>
        <translation>模拟量通道</translation>
    </message>
    <message>
        <source>State Channel Display</source>
        <translation>开关量通道显示</translation>
    </message>
    <message>
        <source>State Channel Count</source>
        <translation>开关量通道数</translation>
    </message>
    <message>
        <source>Status Channel</source>
        <translation>开关量通道</translation>
    </message>
    <message>
        <source>The Header File&apos;s Format is Error</source>
        <translation>头文件格式错误</translation>
    </message>
    <message>
        <source>Info File Open Failed</source>
        <translation>信息文件打开失败</translation>
    </message>
    <message>
        <source>The Filename is Error!</source>
        <translation>文件名错误！</translation>
    </message>
    <message>
        <source>The Path is Error!</source>
        <translation>路径错误！</translation>
    </message>
    <message>
        <source>Unexpected End of File</source>
        <translation>文件意外结束</translation>
    </message>
    <message>
        <source>Recorder Id Missing</source>
        <translation>缺少录波器编号</translation>
    </message>
    <message>
        <source>Sampling Rate Count Over Limited</source>
        <translation>采样率个数超出限制</translation>
    </message>
    <message>
        <source>Sampling Rate Error</source>
        <translation>采样率错误</translation>
    </message>
    <message>
        <source>unsupported data file type %1</source>
        <translation>不支持的数据文件类型 %1</translation>
    </message>
    <message>
        <source>The record has no samples</source>
        <translation>录波记录没有采样点</translation>
    </message>
    <message>
        <source>The record has no channels</source>
        <translation>录波记录没有通道</translation>
    </message>
    <message>
        <source>No configuration file has been read</source>
        <translation>尚未读取配置文件</translation>
    </message>
    <message>
        <source>The channel selection does not fit the record</source>
        <translation>所选通道与录波记录不符</translation>
    </message>
    <message>
        <source>Unknown File Type %1</source>
        <translation>未知的文件类型 %1</translation>
    </message>
    <message>
        <source>The data holds %1 bytes, fewer than the %2 needed</source>
        <translation>数据只有 %1 字节，少于所需的 %2 字节</translation>
    </message>
    <message>
        <source>Date or Time Error: %1</source>
        <translation>日期或时间错误：%1</translation>
    </message>
    <message>
        <source>The folder %1 does not exist</source>
        <translation>文件夹 %1 不存在</translation>
    </message>
    <message>
        <source>Header File Open Failed</source>
        <translation>头文件打开失败</translation>
    </message>
    <message>
        <source>Header File Write Failed</source>
        <translation>头文件写入失败</translation>
    </message>
    <message>
        <source>Info File Write Failed</source>
        <translation>信息文件写入失败</translation>
    </message>
    <message>
        <source>Mark File Open Failed</source>
        <translation>标注文件打开失败</translation>
    </message>
    <message>
        <source>Mark File Write Failed</source>
        <translation>标注文件写入失败</translation>
    </message>
    <message>
        <source>Recorder Configuration File Open Failed</source>
        <translation>录波器配置文件打开失败</translation>
    </message>
    <message>
        <source>Recorder Configuration File Write Failed</source>
        <translation>录波器配置文件写入失败</translation>
    </message>
    <message>
        <source>The saved files could not be put in place: %1 (%2)</source>
        <translation>保存的文件无法放到原位：%1（%2）</translation>
    </message>
    <message>
        <source>The record %1 is being saved by another program; try again when it is done</source>
        <translation>记录 %1 正由另一个程序保存；请在其完成后再试</translation>
    </message>
    <message>
        <source>The record %1 was being saved when the saving stopped, and it could not be put right: %2 cannot be moved or removed (%3)</source>
        <translation>录波 %1 的保存中途停止，且无法恢复原状：%2 无法移动或删除（%3）</translation>
    </message>
</context>
<context>
    <name>CCopyWaveBase</name>
    <message>
        <source>Copy Wave</source>
        <translation>波形复制</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>GroupBox</translation>
    </message>
    <message>
        <source>Time Axis</source>
        <translation>时间轴</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Analogue</source>
        <translation>模拟量</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>开关量</translation>
    </message>
    <message>
        <source>textLabel2</source>
        <translation>textLabel2</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CCopyWaveSet</name>
    <message>
        <source>Wave Copy Option</source>
        <translation>波形复制选项</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>时间轴</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>通道名称</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>模拟量</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>开关量</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CDemoActions</name>
    <message>
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Save As...</source>
        <translation>另存为(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Printer Setting</source>
        <translation>打印设置(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Priview</source>
        <translation>打印预览(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>打印(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;Selection Copy</source>
        <translation>选区复制(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Wave Copy</source>
        <translation>波形复制(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Zone Copy</source>
        <translation>区域复制(&amp;Z)</translation>
    </message>
    <message>
        <source>&amp;Copy to File</source>
        <translation>复制到文件(&amp;C)</translation>
    </message>
    <message>
        <source>Fault Briefing</source>
        <translation>故障简报</translation>
    </message>
    <message>
        <source>Change Background</source>
        <translation>切换背景</translation>
    </message>
    <message>
        <source>Zoom Zone</source>
        <translation>区域缩放</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常显示</translation>
    </message>
    <message>
        <source>Recover default groups</source>
        <translation>恢复默认分组</translation>
    </message>
    <message>
        <source>Zoom In Analog</source>
        <translation>模拟量放大</translation>
    </message>
    <message>
        <source>Zoom Out Analog</source>
        <translation>模拟量缩小</translation>
    </message>
    <message>
        <source>Zoom In State</source>
        <translation>开关量放大</translation>
    </message>
    <message>
        <source>Zoom Out State</source>
        <translation>开关量缩小</translation>
    </message>
    <message>
        <source>Zoom In Time Axis</source>
        <translation>时间轴放大</translation>
    </message>
    <message>
        <source>Zoom Out Time Axis</source>
        <translation>时间轴缩小</translation>
    </message>
    <message>
        <source>Zoom In Name Range</source>
        <translation>名称区放大</translation>
    </message>
    <message>
        <source>Zoom Out Name Range</source>
        <translation>名称区缩小</translation>
    </message>
    <message>
        <source>Move one Timestamp Left</source>
        <translation>左移一个采样点</translation>
    </message>
    <message>
        <source>Move one Timestamp Right</source>
        <translation>右移一个采样点</translation>
    </message>
    <message>
        <source>Show States Changed</source>
        <translation>显示变位开关量</translation>
    </message>
    <message>
        <source>Show/Hide All States</source>
        <translation>显示/隐藏全部开关量</translation>
    </message>
    <message>
        <source>Hide All States</source>
        <translation>隐藏全部开关量</translation>
    </message>
    <message>
        <source>Wave Information</source>
        <translation>波形信息</translation>
    </message>
    <message>
        <source>Impedance Diagram</source>
        <translation>阻抗图</translation>
    </message>
    <message>
        <source>Harmonic Information</source>
        <translation>谐波信息</translation>
    </message>
    <message>
        <source>Phasee-sequence Component Information</source>
        <translation>序分量信息</translation>
    </message>
    <message>
        <source>Power Frequency Variety Information </source>
        <translation>工频变化量信息 </translation>
    </message>
    <message>
        <source>Show/Hide Triggers</source>
        <translation>显示/隐藏触发线</translation>
    </message>
    <message>
        <source>Show Argument Settings</source>
        <translation>显示参数设置</translation>
    </message>
    <message>
        <source>Analog Groups</source>
        <translation>模拟量分组</translation>
    </message>
    <message>
        <source>Digital Groups</source>
        <translation>开关量分组</translation>
    </message>
    <message>
        <source>Insert Mark</source>
        <translation>插入标注</translation>
    </message>
    <message>
        <source>Set Mark</source>
        <translation>设置标注</translation>
    </message>
    <message>
        <source>Scan Mark</source>
        <translation>浏览标注</translation>
    </message>
    <message>
        <source>Delete Mark</source>
        <translation>删除标注</translation>
    </message>
    <message>
        <source>Extract Wave Data</source>
        <translation>提取波形数据</translation>
    </message>
    <message>
        <source>Wave Vector Analysis</source>
        <translation>波形向量分析</translation>
    </message>
    <message>
        <source>Power Frequency Variety Analysis</source>
        <translation>工频变化量分析</translation>
    </message>
    <message>
        <source>Phasee-sequence Analysis</source>
        <translation>序分量分析</translation>
    </message>
    <message>
        <source>Harmonic Analysis</source>
        <translation>谐波分析</translation>
    </message>
    <message>
        <source>Power Analysis</source>
        <translation>功率分析</translation>
    </message>
    <message>
        <source>Impedence Analysis</source>
        <translation>阻抗分析</translation>
    </message>
    <message>
        <source>Formula Editor</source>
        <translation>公式编辑器</translation>
    </message>
    <message>
        <source>Curve Calculation</source>
        <translation>曲线计算</translation>
    </message>
    <message>
        <source>Fault Phase Selection</source>
        <translation>故障选相</translation>
    </message>
    <message>
        <source>Fault Distance Meas</source>
        <translation>故障测距</translation>
    </message>
</context>
<context>
    <name>CDgtGroupBase</name>
    <message>
        <source>MyDialog</source>
        <translation>MyDialog</translation>
    </message>
    <message>
        <source>textLabel1</source>
        <translation>textLabel1</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CDgtGroupSet</name>
    <message>
        <source>State Groups</source>
        <translation>开关量分组</translation>
    </message>
    <message>
        <source>State List</source>
        <translation>开关量列表</translation>
    </message>
    <message>
        <source>Display List</source>
        <translation>显示列表</translation>
    </message>
    <message>
        <source>Default Group</source>
        <translation>默认分组</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CDgtNameShow</name>
    <message>
        <source>Hide This Channel</source>
        <translation>隐藏该通道</translation>
    </message>
    <message>
        <source>Restore to Default Group</source>
        <translation>恢复到默认分组</translation>
    </message>
</context>
<context>
    <name>CDgtTableBase</name>
    <message>
        <source>MyDialog</source>
        <translation>MyDialog</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CDgtTableSet</name>
    <message>
        <source>State Channel Infomation</source>
        <translation>开关量通道信息</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>线型</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>线宽</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
</context>
<context>
    <name>CDrawOutWaveDlg</name>
    <message>
        <source>Wave Config Tool...</source>
        <translation>波形配置工具...</translation>
    </message>
</context>
<context>
    <name>CFaultLocation</name>
    <message>
        <source>%1 km, %2</source>
        <translation>%1 km，%2</translation>
    </message>
    <message>
        <source>The line %1 has no channel for %2.</source>
        <translation>线路 %1 没有 %2 通道。</translation>
    </message>
    <message>
        <source>Phase A Earth Short Circuit</source>
        <translation>A相接地短路</translation>
    </message>
    <message>
        <source>Phase B Earth Short Circuit</source>
        <translation>B相接地短路</translation>
    </message>
    <message>
        <source>Phase C Earth Short Circuit</source>
        <translation>C相接地短路</translation>
    </message>
    <message>
        <source>Phase AB Short Circuit</source>
        <translation>AB相间短路</translation>
    </message>
    <message>
        <source>Phase BC Short Circuit</source>
        <translation>BC相间短路</translation>
    </message>
    <message>
        <source>Phase CA Short Circuit</source>
        <translation>CA相间短路</translation>
    </message>
    <message>
        <source>Phase AB Earth Short Circuit</source>
        <translation>AB两相接地短路</translation>
    </message>
    <message>
        <source>Phase BC Earth Short Circuit</source>
        <translation>BC两相接地短路</translation>
    </message>
    <message>
        <source>Phase CA Earth Short Circuit</source>
        <translation>CA两相接地短路</translation>
    </message>
    <message>
        <source>Phase ABC Short Circuit</source>
        <translation>ABC三相短路</translation>
    </message>
    <message>
        <source>Fault Location</source>
        <translation>故障测距</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Local Side</source>
        <translation>本侧</translation>
    </message>
    <message>
        <source>Opposite Side</source>
        <translation>对侧</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线路</translation>
    </message>
    <message>
        <source>Two-terminal Fault Location</source>
        <translation>双端测距</translation>
    </message>
    <message>
        <source>Local Side Non-Zero Current-Switching</source>
        <translation>本侧非零电流切换</translation>
    </message>
    <message>
        <source>Local Side Current Phase-Shifting Angle</source>
        <translation>本侧电流移相角</translation>
    </message>
    <message>
        <source>Opposite Side Non-Zero Current-Switching</source>
        <translation>对侧非零电流切换</translation>
    </message>
    <message>
        <source>Opposite Side Current Phase-Shifting Angle</source>
        <translation>对侧电流移相角</translation>
    </message>
    <message>
        <source>Fault Type</source>
        <translation>故障类型</translation>
    </message>
    <message>
        <source>Starting Current</source>
        <translation>启动电流</translation>
    </message>
    <message>
        <source>Positive Sequence Line Reactance</source>
        <translation>正序线路电抗</translation>
    </message>
    <message>
        <source>Positive Sequence Line Resistance</source>
        <translation>正序线路电阻</translation>
    </message>
    <message>
        <source>Zero Sequence Line Reactance</source>
        <translation>零序线路电抗</translation>
    </message>
    <message>
        <source>Zero Sequence Line Resistance</source>
        <translation>零序线路电阻</translation>
    </message>
    <message>
        <source>Line Length</source>
        <translation>线路长度</translation>
    </message>
    <message>
        <source>Zero Sequence Compensation Factor</source>
        <translation>零序补偿系数</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Impedance Calculation</source>
        <translation>阻抗计算</translation>
    </message>
    <message>
        <source>Location Calculation</source>
        <translation>测距计算</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Fault location needs a record opened from its files.</source>
        <translation>故障测距需要从文件打开的录波。</translation>
    </message>
    <message>
        <source>Cannot write the recorder configuration file %1.</source>
        <translation>无法写入录波器配置文件 %1。</translation>
    </message>
    <message>
        <source>The fault locator program %1 could not be started.</source>
        <translation>无法启动故障测距程序 %1。</translation>
    </message>
    <message>
        <source>Running the fault locator...</source>
        <translation>正在运行故障测距程序...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The fault locator produced no new result file %1.</source>
        <translation>故障测距程序没有生成新的结果文件 %1。</translation>
    </message>
    <message>
        <source>The fault locator result file %1 could not be read.</source>
        <translation>无法读取故障测距结果文件 %1。</translation>
    </message>
</context>
<context>
    <name>CFaultPhaseCompute</name>
    <message>
        <source>No channels are chosen for the line&apos;s phase currents and voltages.</source>
        <translation>未为线路的相电流和相电压选择通道。</translation>
    </message>
    <message>
        <source>The fault begins in segment %1, which the selection cannot read: %2</source>
        <translation>故障始于第%1段，故障选相无法读取该段：%2</translation>
    </message>
    <message>
        <source>The changes of the phase currents fit no fault type.</source>
        <translation>相电流的变化不符合任何故障类型。</translation>
    </message>
    <message>
        <source>The fault begins too near the start or the end of the samples at its rate: the selection needs a cycle before it and two cycles after it.</source>
        <translation>故障起始点过于靠近该采样率数据段的开头或结尾：故障选相需要故障前一个周波和故障后两个周波的数据。</translation>
    </message>
    <message>
        <source>No phase current changes by more than the starting current (%1) from one cycle to the next.</source>
        <translation>各相电流在相邻周波之间的变化均未超过启动电流（%1）。</translation>
    </message>
    <message>
        <source>The fault phase is not selected.</source>
        <translation>未进行故障选相。</translation>
    </message>
    <message>
        <source>Phase A Earth Short Circuit</source>
        <translation>A相接地短路</translation>
    </message>
    <message>
        <source>Phase B Earth Short Circuit</source>
        <translation>B相接地短路</translation>
    </message>
    <message>
        <source>Phase C Earth Short Circuit</source>
        <translation>C相接地短路</translation>
    </message>
    <message>
        <source>Phase AB Short Circuit</source>
        <translation>AB相间短路</translation>
    </message>
    <message>
        <source>Phase BC Short Circuit</source>
        <translation>BC相间短路</translation>
    </message>
    <message>
        <source>Phase CA Short Circuit</source>
        <translation>CA相间短路</translation>
    </message>
    <message>
        <source>Phase AB Earth Short Circuit</source>
        <translation>AB两相接地短路</translation>
    </message>
    <message>
        <source>Phase BC Earth Short Circuit</source>
        <translation>BC两相接地短路</translation>
    </message>
    <message>
        <source>Phase CA Earth Short Circuit</source>
        <translation>CA两相接地短路</translation>
    </message>
    <message>
        <source>Phase ABC Short Circuit</source>
        <translation>ABC三相短路</translation>
    </message>
    <message>
        <source>Fault Location</source>
        <translation>故障测距</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Rated Voltage</source>
        <translation>额定电压</translation>
    </message>
    <message>
        <source>Rated Current</source>
        <translation>额定电流</translation>
    </message>
    <message>
        <source>Starting Current</source>
        <translation>启动电流</translation>
    </message>
    <message>
        <source>Zero Sequence Current DELTA Threshold</source>
        <translation>零序电流突变量门槛</translation>
    </message>
    <message>
        <source>Zero Sequence Current Threshold</source>
        <translation>零序电流门槛</translation>
    </message>
    <message>
        <source>Zero Sequence Voltage Threshold</source>
        <translation>零序电压门槛</translation>
    </message>
    <message>
        <source>Three Short Circuit Current Threshold</source>
        <translation>三相短路电流门槛</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线路</translation>
    </message>
    <message>
        <source>Fault Type</source>
        <translation>故障类型</translation>
    </message>
    <message>
        <source>No Result of Fault Phase Compute</source>
        <translation>故障选相计算无结果</translation>
    </message>
    <message>
        <source>No Result!</source>
        <translation>无结果！</translation>
    </message>
    <message>
        <source>Result of Fault Phase Compute</source>
        <translation>故障选相计算结果</translation>
    </message>
</context>
<context>
    <name>CFormulaCompute</name>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Formula-Table Filename</source>
        <translation>公式表文件名</translation>
    </message>
    <message>
        <source>Curve Count</source>
        <translation>曲线数目</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>曲线</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Save Page</source>
        <translation>保存页</translation>
    </message>
</context>
<context>
    <name>CFormulaEditor</name>
    <message>
        <source>Falut Location</source>
        <translation>故障测距</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
</context>
<context>
    <name>CGridBase</name>
    <message>
        <source>MyDialog</source>
        <translation>MyDialog</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>GroupBox</translation>
    </message>
    <message>
        <source>label</source>
        <translation>label</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CGridSet</name>
    <message>
        <source>Grid Settings</source>
        <translation>网格设置</translation>
    </message>
    <message>
        <source>Grid Parameters</source>
        <translation>网格参数</translation>
    </message>
    <message>
        <source>Sampling Interval</source>
        <translation>采样间隔</translation>
    </message>
    <message>
        <source>Grid Height</source>
        <translation>网格高度</translation>
    </message>
    <message>
        <source>State Channel Height</source>
        <translation>开关量通道高度</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CHarmonicBase</name>
    <message>
        <source>Harmonic Set</source>
        <translation>谐波设置</translation>
    </message>
    <message>
        <source>Origin Wave</source>
        <translation>原始波形</translation>
    </message>
    <message>
        <source>Max Frequence</source>
        <translation>最高频率</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>原始</translation>
    </message>
    <message>
        <source>Harmonic</source>
        <translation>谐波</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CHarmonicCompute</name>
    <message>
        <source>The harmonics are not computed.</source>
        <translation>未计算谐波。</translation>
    </message>
    <message>
        <source>Raw Wave</source>
        <translation>原始波形</translation>
    </message>
    <message>
        <source>Fault Location</source>
        <translation>故障定位</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Page</source>
        <comment>shuchu yemian</comment>
        <translation>页面</translation>
    </message>
    <message>
        <source>Calculation Method</source>
        <translation>计算方法</translation>
    </message>
    <message>
        <source>Analysis of Every Order Harmonic</source>
        <translation>各次谐波分析</translation>
    </message>
    <message>
        <source>Calculation of Single Harmonic</source>
        <translation>单次谐波计算</translation>
    </message>
    <message>
        <source>The highest order harmonic</source>
        <translation>最高谐波次数</translation>
    </message>
    <message>
        <source>Order of Harmonic</source>
        <translation>谐波次数</translation>
    </message>
    <message>
        <source>Raw Wave Name</source>
        <translation>原始波形名称</translation>
    </message>
    <message>
        <source>Output Wave Name</source>
        <translation>输出波形名称</translation>
    </message>
    <message>
        <source>Output Wave Unit</source>
        <translation>输出波形单位</translation>
    </message>
    <message>
        <source>Output Raw Wave</source>
        <translation>输出原始波形</translation>
    </message>
    <message>
        <source>Output Harmonic Amplitude</source>
        <translation>输出谐波幅值</translation>
    </message>
    <message>
        <source>Output Harmonic Instantaneous Value</source>
        <translation>输出谐波瞬时值</translation>
    </message>
    <message>
        <source>Analysis Graph</source>
        <translation>分析图形</translation>
    </message>
    <message>
        <source>bar</source>
        <translation>柱状图</translation>
    </message>
    <message>
        <source>pie</source>
        <translation>饼图</translation>
    </message>
    <message>
        <source>table</source>
        <translation>表格</translation>
    </message>
    <message>
        <source>Undefine</source>
        <translation>未定义</translation>
    </message>
</context>
<context>
    <name>CHarmonicSet</name>
    <message>
        <source>Parameters of Harmonic Calculation</source>
        <translation>谐波计算参数</translation>
    </message>
    <message>
        <source>Raw Wave</source>
        <translation>原始波形</translation>
    </message>
    <message>
        <source>The highest order harmonic</source>
        <translation>最高谐波次数</translation>
    </message>
    <message>
        <source>Calculation Result</source>
        <translation>计算结果</translation>
    </message>
    <message>
        <source>Harmonic Amplitude</source>
        <translation>谐波幅值</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Raw Wave Name</source>
        <translation>原始波形名称</translation>
    </message>
    <message>
        <source>Output Raw Wave</source>
        <translation>输出原始波形</translation>
    </message>
    <message>
        <source>Output Harmonic Amplitude</source>
        <translation>输出谐波幅值</translation>
    </message>
</context>
<context>
    <name>CImpedCompute</name>
    <message>
        <source>The impedance is not computed.</source>
        <translation>未计算阻抗。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is none of the fault types.</source>
        <translation>“%1”不是任何一种故障类型。</translation>
    </message>
    <message>
        <source>Phase A Earth Short Circuit</source>
        <translation>A相接地短路</translation>
    </message>
    <message>
        <source>Phase B Earth Short Circuit</source>
        <translation>B相接地短路</translation>
    </message>
    <message>
        <source>Phase C Earth Short Circuit</source>
        <translation>C相接地短路</translation>
    </message>
    <message>
        <source>Phase AB Short Circuit</source>
        <translation>AB相间短路</translation>
    </message>
    <message>
        <source>Phase BC Short Circuit</source>
        <translation>BC相间短路</translation>
    </message>
    <message>
        <source>Phase CA Short Circuit</source>
        <translation>CA相间短路</translation>
    </message>
    <message>
        <source>Phase AB Earth Short Circuit</source>
        <translation>AB两相接地短路</translation>
    </message>
    <message>
        <source>Phase BC Earth Short Circuit</source>
        <translation>BC两相接地短路</translation>
    </message>
    <message>
        <source>Phase CA Earth Short Circuit</source>
        <translation>CA两相接地短路</translation>
    </message>
    <message>
        <source>Phase ABC Short Circuit</source>
        <translation>ABC三相短路</translation>
    </message>
    <message>
        <source>Full-Cycle Fourier Algorithm</source>
        <translation>全周傅氏算法</translation>
    </message>
    <message>
        <source>Three-point Sampled Value Product Algorithm</source>
        <translation>三点采样值乘积算法</translation>
    </message>
    <message>
        <source>Fault Location</source>
        <translation>故障测距</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Fault Type</source>
        <translation>故障类型</translation>
    </message>
    <message>
        <source>Algorithm Type</source>
        <translation>算法类型</translation>
    </message>
    <message>
        <source>Zero Sequence Compensation Factor</source>
        <translation>零序补偿系数</translation>
    </message>
    <message>
        <source>Non-Zero Current-Switching</source>
        <translation>非零电流切换</translation>
    </message>
    <message>
        <source>Current Phase-Shifting Angle</source>
        <translation>电流移相角</translation>
    </message>
    <message>
        <source>Resistance</source>
        <translation>电阻</translation>
    </message>
    <message>
        <source>Reactance</source>
        <translation>电抗</translation>
    </message>
    <message>
        <source>Output Wave Unit</source>
        <translation>输出波形单位</translation>
    </message>
    <message>
        <source>Output Resistance Wave Name</source>
        <translation>输出电阻波形名称</translation>
    </message>
    <message>
        <source>Output Reactance Wave Name</source>
        <translation>输出电抗波形名称</translation>
    </message>
    <message>
        <source>Page</source>
        <comment>shuchu yemian</comment>
        <translation>页面</translation>
    </message>
</context>
<context>
    <name>CImpedGraphShow</name>
    <message>
        <source>Impedance Diagram</source>
        <translation>阻抗图</translation>
    </message>
    <message>
        <source>Ohm</source>
        <translation>欧姆</translation>
    </message>
    <message>
        <source>Resistance</source>
        <translation>电阻</translation>
    </message>
    <message>
        <source>Reactance</source>
        <translation>电抗</translation>
    </message>
    <message>
        <source>&amp;Attribute</source>
        <translation>属性(&amp;A)</translation>
    </message>
    <message>
        <source>Show in List</source>
        <translation>列表显示</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>打印(&amp;P)</translation>
    </message>
</context>
<context>
    <name>CImpedShowAttrDlg</name>
    <message>
        <source>Impedance Diagram</source>
        <translation>阻抗图</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Impedance Setting</source>
        <translation>阻抗定值</translation>
    </message>
    <message>
        <source>Impedance Angle</source>
        <translation>阻抗角</translation>
    </message>
    <message>
        <source>Inverse Coefficient</source>
        <translation>反向系数</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Axis Color</source>
        <translation>坐标轴颜色</translation>
    </message>
    <message>
        <source>Value-Line Color</source>
        <translation>数值线颜色</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>文字颜色</translation>
    </message>
    <message>
        <source>Show Numerics</source>
        <translation>显示数值</translation>
    </message>
    <message>
        <source>Coordinate Adaptation</source>
        <translation>坐标自适应</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>CLabelBrowser</name>
    <message>
        <source>Sequence</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Mark Browse</source>
        <translation>浏览标注</translation>
    </message>
    <message>
        <source>Mark List</source>
        <translation>标注列表</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Delete Mark</source>
        <translation>删除标注</translation>
    </message>
    <message>
        <source>Edit Mark</source>
        <translation>编辑标注</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CLabelBrowserBase</name>
    <message>
        <source>MyDialog</source>
        <translation>MyDialog</translation>
    </message>
    <message>
        <source>textLabel1</source>
        <translation>textLabel1</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Mod</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CLabelSetBase</name>
    <message>
        <source>MyDialog</source>
        <translation>MyDialog</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>GroupBox</translation>
    </message>
    <message>
        <source>textLabel1</source>
        <translation>textLabel1</translation>
    </message>
    <message>
        <source>textLabel2</source>
        <translation>textLabel2</translation>
    </message>
    <message>
        <source>textLabel3</source>
        <translation>textLabel3</translation>
    </message>
    <message>
        <source>pushButton4</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>textLabel5</source>
        <translation>textLabel5</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CLabelSetDlg</name>
    <message>
        <source>Song</source>
        <translation>宋体</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Add Mark</source>
        <translation>添加标注</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Related Channel</source>
        <translation>相关通道</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Display Type</source>
        <translation>显示类型</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CLineStatusShow</name>
    <message>
        <source>Dot No.</source>
        <translation>采样点号</translation>
    </message>
    <message>
        <source>Absolute Timestamp</source>
        <translation>绝对时间</translation>
    </message>
    <message>
        <source>Relative Time Difference</source>
        <translation>相对时差</translation>
    </message>
    <message>
        <source>Line B</source>
        <translation>光标线B</translation>
    </message>
    <message>
        <source>Line C</source>
        <translation>光标线C</translation>
    </message>
    <message>
        <source>Dot Difference</source>
        <translation>点差</translation>
    </message>
    <message>
        <source>Time Difference</source>
        <translation>时间差</translation>
    </message>
</context>
<context>
    <name>CListGraphShow</name>
    <message>
        <source>Default Simple List</source>
        <translation>默认简单列表</translation>
    </message>
    <message>
        <source>Default List</source>
        <translation>默认列表</translation>
    </message>
    <message>
        <source>Window Title</source>
        <translation>窗口标题</translation>
    </message>
    <message>
        <source>Pie Title</source>
        <translation>饼图标题</translation>
    </message>
    <message>
        <source>Window Width</source>
        <translation>窗口宽度</translation>
    </message>
    <message>
        <source>Window Height</source>
        <translation>窗口高度</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Column Color Array</source>
        <translation>列颜色数组</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Simple List Display Attribute</source>
        <translation>简单列表显示属性</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
</context>
<context>
    <name>CLoadProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reading the configuration...</source>
        <translation>正在读取配置文件...</translation>
    </message>
    <message>
        <source>Reading the samples...</source>
        <translation>正在读取采样数据...</translation>
    </message>
    <message>
        <source>Preparing the channels...</source>
        <translation>正在准备通道...</translation>
    </message>
    <message>
        <source>Calculating the basic data...</source>
        <translation>正在计算基本数据...</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Open Wave File</source>
        <translation>打开录波文件</translation>
    </message>
    <message>
        <source>Quillmark Toolset</source>
        <translation>Quillmark 工具集</translation>
    </message>
    <message>
        <source>Analysis Result Page</source>
        <translation>分析结果页</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>CMdiMainFrame</name>
    <message>
        <source>Quillmark Toolset</source>
        <translation>Quillmark 工具集</translation>
    </message>
</context>
<context>
    <name>CPieGraphShow</name>
    <message>
        <source>Default Pie</source>
        <translation>默认饼图</translation>
    </message>
    <message>
        <source>Song</source>
        <translation>宋体</translation>
    </message>
    <message>
        <source>Window Title</source>
        <translation>窗口标题</translation>
    </message>
    <message>
        <source>Pie Title</source>
        <translation>饼图标题</translation>
    </message>
    <message>
        <source>Window Width</source>
        <translation>窗口宽度</translation>
    </message>
    <message>
        <source>Window Height</source>
        <translation>窗口高度</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Background of Name Zone</source>
        <translation>名称区背景</translation>
    </message>
    <message>
        <source>Pie Color Count</source>
        <translation>饼图颜色数</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Width of Name Zone</source>
        <translation>名称区宽度</translation>
    </message>
    <message>
        <source>Pie Radius</source>
        <translation>饼图半径</translation>
    </message>
    <message>
        <source>Show Pie Name</source>
        <translation>显示饼图名称</translation>
    </message>
    <message>
        <source>Show Numerics</source>
        <translation>显示数值</translation>
    </message>
    <message>
        <source>Show Pie Title</source>
        <translation>显示饼图标题</translation>
    </message>
    <message>
        <source>Caption Font</source>
        <translation>标题字体</translation>
    </message>
    <message>
        <source>Caption Font Size</source>
        <translation>标题字体大小</translation>
    </message>
    <message>
        <source>Numeric Font</source>
        <translation>数值字体</translation>
    </message>
    <message>
        <source>Numeric Font Size</source>
        <translation>数值字体大小</translation>
    </message>
    <message>
        <source>Pie Name Font</source>
        <translation>饼图名称字体</translation>
    </message>
    <message>
        <source>Pie Name Font Size</source>
        <translation>饼图名称字体大小</translation>
    </message>
    <message>
        <source>Pie Display Attribute</source>
        <translation>饼图显示属性</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>次数</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>百分比</translation>
    </message>
    <message>
        <source>&amp;Attribute</source>
        <translation>属性(&amp;A)</translation>
    </message>
    <message>
        <source>Show in List</source>
        <translation>列表显示</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>打印(&amp;P)</translation>
    </message>
</context>
<context>
    <name>CPieShowAttrDlg</name>
    <message>
        <source>pie&apos;s attribute configure</source>
        <translation>饼图属性设置</translation>
    </message>
    <message>
        <source>background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>background color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>color of name zone</source>
        <translation>名称区颜色</translation>
    </message>
    <message>
        <source>width of name zone</source>
        <translation>名称区宽度</translation>
    </message>
    <message>
        <source>pie radius</source>
        <translation>饼图半径</translation>
    </message>
    <message>
        <source>show caption</source>
        <translation>显示标题</translation>
    </message>
    <message>
        <source>show name</source>
        <translation>显示名称</translation>
    </message>
    <message>
        <source>show value</source>
        <translation>显示数值</translation>
    </message>
    <message>
        <source>color of pie</source>
        <translation>饼图颜色</translation>
    </message>
    <message>
        <source>font of caption</source>
        <translation>标题字体</translation>
    </message>
    <message>
        <source>font of value</source>
        <translation>数值字体</translation>
    </message>
    <message>
        <source>font of name</source>
        <translation>名称字体</translation>
    </message>
    <message>
        <source>font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
</context>
<context>
    <name>CPowerCompute</name>
    <message>
        <source>The power is not computed.</source>
        <translation>未计算功率。</translation>
    </message>
    <message>
        <source>Single-Phase Power Analysis</source>
        <translation>单相功率分析</translation>
    </message>
    <message>
        <source>Three-Phase Power Analysis</source>
        <translation>三相功率分析</translation>
    </message>
    <message>
        <source>Single-Phase Active Power</source>
        <translation>单相有功功率</translation>
    </message>
    <message>
        <source>Single-Phase Reactive Power</source>
        <translation>单相无功功率</translation>
    </message>
    <message>
        <source>Single-Phase Apparent Power</source>
        <translation>单相视在功率</translation>
    </message>
    <message>
        <source>Single-Phase Power Factor</source>
        <translation>单相功率因数</translation>
    </message>
    <message>
        <source>Three-Phase Reactive Power</source>
        <translation>三相无功功率</translation>
    </message>
    <message>
        <source>Three-Phase Apparent Power</source>
        <translation>三相视在功率</translation>
    </message>
    <message>
        <source>Three-Phase Power Factor</source>
        <translation>三相功率因数</translation>
    </message>
    <message>
        <source>Basic Wave Vectors</source>
        <translation>基波向量法</translation>
    </message>
    <message>
        <source>Instantaneous Power Integral</source>
        <translation>瞬时功率积分法</translation>
    </message>
    <message>
        <source>Fault Location</source>
        <translation>故障测距</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Calculation Type</source>
        <translation>计算类型</translation>
    </message>
    <message>
        <source>Algorithm Type</source>
        <translation>算法类型</translation>
    </message>
    <message>
        <source>Non-Zero Current-Switching</source>
        <translation>电流非零切换</translation>
    </message>
    <message>
        <source>Current Phase-Shifting Angle</source>
        <translation>电流移相角</translation>
    </message>
    <message>
        <source>Output Wave Name</source>
        <translation>输出波形名称</translation>
    </message>
    <message>
        <source>Output Wave Unit</source>
        <translation>输出波形单位</translation>
    </message>
    <message>
        <source>Output Active Power</source>
        <translation>输出有功功率</translation>
    </message>
    <message>
        <source>Output Reactive Power</source>
        <translation>输出无功功率</translation>
    </message>
    <message>
        <source>Output Apparent Power</source>
        <translation>输出视在功率</translation>
    </message>
    <message>
        <source>Output Power Factor</source>
        <translation>输出功率因数</translation>
    </message>
    <message>
        <source>Output Page</source>
        <translation>输出页</translation>
    </message>
</context>
<context>
    <name>CPrintPreview</name>
    <message>
        <source>Print Preview</source>
        <translation>打印预览</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>打印...</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Single/Dual</source>
        <translation>单页/双页</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>CPrintsetupBase</name>
    <message>
        <source>Print Setup</source>
        <translation>打印设置</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑白</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Heng</source>
        <translation>横向</translation>
    </message>
    <message>
        <source>Shu</source>
        <translation>纵向</translation>
    </message>
    <message>
        <source>Analogue</source>
        <translation>模拟量</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>开关量</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Value Line</source>
        <translation>数值线</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>页边距</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CPrintsetupDlg</name>
    <message>
        <source>Wave Print Settings</source>
        <translation>波形打印设置</translation>
    </message>
    <message>
        <source>Analogue Channel</source>
        <translation>模拟量通道</translation>
    </message>
    <message>
        <source>State Channel</source>
        <translation>开关量通道</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Zone Print</source>
        <translation>区域打印</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Full Colour</source>
        <translation>彩色</translation>
    </message>
    <message>
        <source>Black White</source>
        <translation>黑白</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>横向</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>纵向</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Time Scale</source>
        <translation>时间标尺</translation>
    </message>
    <message>
        <source>Name Zone</source>
        <translation>名称区</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>时间戳</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>页边距</translation>
    </message>
    <message>
        <source>Left Margin</source>
        <translation>左边距</translation>
    </message>
    <message>
        <source>Right Margin</source>
        <translation>右边距</translation>
    </message>
    <message>
        <source>Top Margin</source>
        <translation>上边距</translation>
    </message>
    <message>
        <source>Bottom Margin</source>
        <translation>下边距</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>打印预览</translation>
    </message>
    <message>
        <source>Printer Settings</source>
        <translation>打印机设置</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CReportDialog</name>
    <message>
        <source>Channels</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>The line data that the fault location needs (R1, X1, R0, X0 and the line length) is missing: the fault is not located.</source>
        <translation>缺少故障测距所需的线路参数（R1、X1、R0、X0 和线路长度）：未进行故障测距。</translation>
    </message>
    <message>
        <source>The record has no recorder configuration (.AUX): the line data that the fault location needs (R1, X1, R0, X0 and the line length) is missing, so the fault is not located.</source>
        <translation>录波没有录波器配置 (.AUX)：缺少故障测距所需的线路参数（R1、X1、R0、X0 和线路长度），因此未进行故障测距。</translation>
    </message>
    <message>
        <source>A</source>
        <comment>an</comment>
        <translation>安</translation>
    </message>
    <message>
        <source>A</source>
        <comment>anpei</comment>
        <translation>安培</translation>
    </message>
    <message>
        <source>Analog Lower Bound</source>
        <translation>模拟量下限</translation>
    </message>
    <message>
        <source>Analog Upper Bound</source>
        <translation>模拟量上限</translation>
    </message>
    <message>
        <source>Base Compute</source>
        <translation>基本计算</translation>
    </message>
    <message>
        <source>Calculation Type</source>
        <translation>计算类型</translation>
    </message>
    <message>
        <source>Clear SOE</source>
        <translation>清除事件顺序记录</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Fault Brief</source>
        <translation>故障简报</translation>
    </message>
    <message>
        <source>Fault Type</source>
        <translation>故障类型</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Impedance Calculation</source>
        <translation>阻抗计算</translation>
    </message>
    <message>
        <source>Impedance: </source>
        <translation>阻抗：</translation>
    </message>
    <message>
        <source>KV</source>
        <comment>qianfu</comment>
        <translation>千伏</translation>
    </message>
    <message>
        <source>Line Length</source>
        <translation>线路长度</translation>
    </message>
    <message>
        <source>Line Name</source>
        <translation>线路名称</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线路</translation>
    </message>
    <message>
        <source>Local Side Current Phase-Shifting Angle</source>
        <translation>本侧电流移相角</translation>
    </message>
    <message>
        <source>Local Side Non-Zero Current-Switching</source>
        <translation>本侧非零电流切换</translation>
    </message>
    <message>
        <source>Local Side</source>
        <translation>本侧</translation>
    </message>
    <message>
        <source>Location Calculation</source>
        <translation>测距计算</translation>
    </message>
    <message>
        <source>Location: </source>
        <translation>故障位置：</translation>
    </message>
    <message>
        <source>No Result of Fault Phase Compute</source>
        <translation>故障选相计算无结果</translation>
    </message>
    <message>
        <source>Open Failed</source>
        <translation>打开失败</translation>
    </message>
    <message>
        <source>Opposite Side Current Phase-Shifting Angle</source>
        <translation>对侧电流移相角</translation>
    </message>
    <message>
        <source>Opposite Side Non-Zero Current-Switching</source>
        <translation>对侧非零电流切换</translation>
    </message>
    <message>
        <source>Opposite Side</source>
        <translation>对侧</translation>
    </message>
    <message>
        <source>Over Limited Report of Remote Measure</source>
        <translation>遥测越限报告</translation>
    </message>
    <message>
        <source>Over Limited Time</source>
        <translation>越限时间</translation>
    </message>
    <message>
        <source>Over Limited Type</source>
        <translation>越限类型</translation>
    </message>
    <message>
        <source>Over Limited Value</source>
        <translation>越限值</translation>
    </message>
    <message>
        <source>Parameter Setting</source>
        <translation>参数设置</translation>
    </message>
    <message>
        <source>Phase A Earth Short Circuit</source>
        <translation>A相接地短路</translation>
    </message>
    <message>
        <source>Phase AB Earth Short Circuit</source>
        <translation>AB两相接地短路</translation>
    </message>
    <message>
        <source>Phase AB Short Circuit</source>
        <translation>AB相间短路</translation>
    </message>
    <message>
        <source>Phase ABC Short Circuit</source>
        <translation>ABC三相短路</translation>
    </message>
    <message>
        <source>Phase B Earth Short Circuit</source>
        <translation>B相接地短路</translation>
    </message>
    <message>
        <source>Phase BC Earth Short Circuit</source>
        <translation>BC两相接地短路</translation>
    </message>
    <message>
        <source>Phase BC Short Circuit</source>
        <translation>BC相间短路</translation>
    </message>
    <message>
        <source>Phase C Earth Short Circuit</source>
        <translation>C相接地短路</translation>
    </message>
    <message>
        <source>Phase CA Earth Short Circuit</source>
        <translation>CA两相接地短路</translation>
    </message>
    <message>
        <source>Phase CA Short Circuit</source>
        <translation>CA相间短路</translation>
    </message>
    <message>
        <source>Positive Sequence Line Reactance</source>
        <translation>正序线路电抗</translation>
    </message>
    <message>
        <source>Positive Sequence Line Resistance</source>
        <translation>正序线路电阻</translation>
    </message>
    <message>
        <source>Rated Current</source>
        <translation>额定电流</translation>
    </message>
    <message>
        <source>Rated Voltage</source>
        <translation>额定电压</translation>
    </message>
    <message>
        <source>Result of Fault Location</source>
        <translation>故障测距结果</translation>
    </message>
    <message>
        <source>Result of Fault Phase Compute</source>
        <translation>故障选相计算结果</translation>
    </message>
    <message>
        <source>SOE Report</source>
        <translation>事件顺序记录报告</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Starting Current</source>
        <translation>启动电流</translation>
    </message>
    <message>
        <source>Three Short Circuit Current Threshold</source>
        <translation>三相短路电流门槛</translation>
    </message>
    <message>
        <source>Trip Calculation</source>
        <translation>越限计算</translation>
    </message>
    <message>
        <source>Two-terminal Fault Location</source>
        <translation>双端测距</translation>
    </message>
    <message>
        <source>V</source>
        <comment>fu</comment>
        <translation>伏</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Wave Name</source>
        <translation>波形名称</translation>
    </message>
    <message>
        <source>Zero Sequence Compensation Factor</source>
        <translation>零序补偿系数</translation>
    </message>
    <message>
        <source>Zero Sequence Current DELTA Threshold</source>
        <translation>零序电流突变量门槛</translation>
    </message>
    <message>
        <source>Zero Sequence Current Threshold</source>
        <translation>零序电流门槛</translation>
    </message>
    <message>
        <source>Zero Sequence Line Reactance</source>
        <translation>零序线路电抗</translation>
    </message>
    <message>
        <source>Zero Sequence Line Resistance</source>
        <translation>零序线路电阻</translation>
    </message>
    <message>
        <source>Zero Sequence Voltage Threshold</source>
        <translation>零序电压门槛</translation>
    </message>
</context>
<context>
    <name>CSetup</name>
    <message>
        <source>Toolbar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近打开的文件</translation>
    </message>
    <message>
        <source>&amp;Window(W)</source>
        <translation>窗口(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Help(L)</source>
        <translation>帮助(&amp;L)</translation>
    </message>
</context>
<context>
    <name>CStart</name>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Discard %1 unsaved result pages?</source>
        <translation>放弃 %1 个未保存的分析结果页吗？</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近打开的文件</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Equipment Value</source>
        <translation>一次值</translation>
    </message>
    <message>
        <source>Secondary Value</source>
        <translation>二次值</translation>
    </message>
    <message>
        <source>Sampling Value</source>
        <translation>采样值</translation>
    </message>
    <message>
        <source>Effective Value</source>
        <translation>有效值</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>幅值</translation>
    </message>
    <message>
        <source>Real</source>
        <translation>实部</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>虚部</translation>
    </message>
    <message>
        <source>Phase Angle</source>
        <translation>相角</translation>
    </message>
    <message>
        <source>&amp;File(F)</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit(E)</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;View(V)</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Analysis(A)</source>
        <translation>分析(&amp;A)</translation>
    </message>
    <message>
        <source>Fault Location</source>
        <translation>故障测距</translation>
    </message>
    <message>
        <source>Fault Phase Compute</source>
        <translation>故障选相计算</translation>
    </message>
    <message>
        <source>Power Compute</source>
        <translation>功率计算</translation>
    </message>
    <message>
        <source>Imped Compute</source>
        <translation>阻抗计算</translation>
    </message>
    <message>
        <source>Formula Editor</source>
        <translation>公式编辑器</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The computation produced no result channel.</source>
        <translation>计算未产生结果通道。</translation>
    </message>
    <message>
        <source>Create From Source Wave:</source>
        <translation>由源波形生成:</translation>
    </message>
    <message>
        <source>Change Background</source>
        <translation>切换背景</translation>
    </message>
    <message>
        <source>Zoom Zone</source>
        <translation>区域缩放</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常显示</translation>
    </message>
    <message>
        <source>Recover default groups</source>
        <translation>恢复默认分组</translation>
    </message>
    <message>
        <source>Zoom In Time Axis</source>
        <translation>时间轴放大</translation>
    </message>
    <message>
        <source>Zoom Out Time Axis</source>
        <translation>时间轴缩小</translation>
    </message>
    <message>
        <source>Zoom In Analog</source>
        <translation>模拟量放大</translation>
    </message>
    <message>
        <source>Zoom Out Analog</source>
        <translation>模拟量缩小</translation>
    </message>
    <message>
        <source>Zoom In State</source>
        <translation>开关量放大</translation>
    </message>
    <message>
        <source>Zoom Out State</source>
        <translation>开关量缩小</translation>
    </message>
    <message>
        <source>Show/Hide All States</source>
        <translation>显示/隐藏全部开关量</translation>
    </message>
    <message>
        <source>Open Wave File</source>
        <translation>打开录波文件</translation>
    </message>
    <message>
        <source>Raw Value</source>
        <translation>原始值</translation>
    </message>
    <message>
        <source>Save Wave Data...</source>
        <translation>保存波形数据...</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
</context>
<context>
    <name>CStyleSetBase</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>GroupBox</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CStyleSetDialog</name>
    <message>
        <source>Line Style Settings</source>
        <translation>线型设置</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>线型</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>线宽</translation>
    </message>
    <message>
        <source>Selection Settings</source>
        <translation>选择设置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CSubseqBase</name>
    <message>
        <source>MyDialog</source>
        <translation>MyDialog</translation>
    </message>
    <message>
        <source>Select wave(I,U)</source>
        <translation>选择波形(I,U)</translation>
    </message>
    <message>
        <source>PA</source>
        <translation>PA</translation>
    </message>
    <message>
        <source>PB</source>
        <translation>PB</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>P0</source>
        <translation>P0</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>GroupBox</translation>
    </message>
    <message>
        <source>radioButton1</source>
        <translation>radioButton1</translation>
    </message>
    <message>
        <source>radioButton2</source>
        <translation>radioButton2</translation>
    </message>
    <message>
        <source>Use  Zero phase</source>
        <translation>使用零序</translation>
    </message>
    <message>
        <source>Three phase configure</source>
        <translation>三相配置</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
</context>
<context>
    <name>CSubseqSet</name>
    <message>
        <source>Vector Calculation</source>
        <translation>序分量计算</translation>
    </message>
    <message>
        <source>Select Wave (I/U)</source>
        <translation>选择波形(I/U)</translation>
    </message>
    <message>
        <source>Phase A</source>
        <translation>A相</translation>
    </message>
    <message>
        <source>Phase B</source>
        <translation>B相</translation>
    </message>
    <message>
        <source>Phase C</source>
        <translation>C相</translation>
    </message>
    <message>
        <source>Zero Phase</source>
        <translation>零序</translation>
    </message>
    <message>
        <source>Calculation Options</source>
        <translation>计算选项</translation>
    </message>
    <message>
        <source>Calculate Current Vector</source>
        <translation>计算电流序分量</translation>
    </message>
    <message>
        <source>Calculate Voltage Vector</source>
        <translation>计算电压序分量</translation>
    </message>
    <message>
        <source>Parameter Options</source>
        <translation>参数选项</translation>
    </message>
    <message>
        <source>Use Zero Phase</source>
        <translation>使用零序通道</translation>
    </message>
    <message>
        <source>Three Phases Configuration</source>
        <translation>三相配置</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CTextGraphShow</name>
    <message>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>剪切(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
</context>
<context>
    <name>CTimeAxisShow</name>
    <message>
        <source>Timestamp</source>
        <translation>时标</translation>
    </message>
</context>
<context>
    <name>CToolActions</name>
    <message>
        <source>English</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Russia</source>
        <translation>俄文</translation>
    </message>
    <message>
        <source>Clear Recent History</source>
        <translation>清除最近记录</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>上一个</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>平铺</translation>
    </message>
    <message>
        <source>Overlap</source>
        <translation>层叠</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>全部关闭</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>about</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Quillmark analysis Tool
 ver:1.0 </source>
        <translation>Quillmark 分析工具
 版本:1.0 </translation>
    </message>
</context>
<context>
    <name>CToolApp</name>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Tarvo-3100 Quillmark</source>
        <translation>Tarvo-3100 Quillmark</translation>
    </message>
</context>
<context>
    <name>CVectorList</name>
    <message>
        <source>Default Simple List</source>
        <translation>默认简单列表</translation>
    </message>
    <message>
        <source>Default List</source>
        <translation>默认列表</translation>
    </message>
    <message>
        <source>Window Title</source>
        <translation>窗口标题</translation>
    </message>
    <message>
        <source>Pie Title</source>
        <translation>饼图标题</translation>
    </message>
    <message>
        <source>Window Width</source>
        <translation>窗口宽度</translation>
    </message>
    <message>
        <source>Window Height</source>
        <translation>窗口高度</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Column Color Array</source>
        <translation>列颜色数组</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Simple List Display Attribute</source>
        <translation>简单列表显示属性</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
</context>
<context>
    <name>CVectorPicture</name>
    <message>
        <source>Vectogram</source>
        <translation>相量图</translation>
    </message>
    <message>
        <source>Ampere</source>
        <translation>安培</translation>
    </message>
    <message>
        <source>Kilo-Ampere</source>
        <translation>千安</translation>
    </message>
    <message>
        <source>Volt</source>
        <comment>fu</comment>
        <translation>伏特</translation>
    </message>
    <message>
        <source>Volt</source>
        <comment>fute</comment>
        <translation>伏</translation>
    </message>
    <message>
        <source>Kilo-Volt</source>
        <translation>千伏</translation>
    </message>
    <message>
        <source>Watt</source>
        <translation>瓦特</translation>
    </message>
    <message>
        <source>Kilo-Watt</source>
        <translation>千瓦</translation>
    </message>
    <message>
        <source>Degree</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Kilo-Degree</source>
        <translation>千度</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Window Title</source>
        <translation>窗口标题</translation>
    </message>
    <message>
        <source>Window Width</source>
        <translation>窗口宽度</translation>
    </message>
    <message>
        <source>Window Height</source>
        <translation>窗口高度</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Axis Color</source>
        <translation>坐标轴颜色</translation>
    </message>
    <message>
        <source>Show Axis</source>
        <translation>显示坐标轴</translation>
    </message>
    <message>
        <source>Show Title</source>
        <translation>显示标题</translation>
    </message>
    <message>
        <source>Show Vector Name</source>
        <translation>显示相量名称</translation>
    </message>
    <message>
        <source>Show Vector Path</source>
        <translation>显示相量轨迹</translation>
    </message>
    <message>
        <source>Vector Name Zone Location</source>
        <translation>相量名称区域位置</translation>
    </message>
    <message>
        <source>Play Speed</source>
        <translation>播放速度</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>坐标轴</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Max Amplitude</source>
        <translation>最大幅值</translation>
    </message>
    <message>
        <source>Amplitude Cell Count</source>
        <translation>幅值分格数</translation>
    </message>
    <message>
        <source>Angle Cell Count</source>
        <translation>角度分格数</translation>
    </message>
    <message>
        <source>Vector Zone</source>
        <translation>相量区域</translation>
    </message>
    <message>
        <source>Zone Name</source>
        <translation>区域名称</translation>
    </message>
    <message>
        <source>Start Angle</source>
        <translation>起始角度</translation>
    </message>
    <message>
        <source>End Angle</source>
        <translation>终止角度</translation>
    </message>
    <message>
        <source>Amplitude Lower Bound</source>
        <translation>幅值下限</translation>
    </message>
    <message>
        <source>Amplitude Upper Bound</source>
        <translation>幅值上限</translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation>填充颜色</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>线条颜色</translation>
    </message>
    <message>
        <source>Vectogram Display Attribute</source>
        <translation>相量图显示属性</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Show Selections</source>
        <translation>显示选择</translation>
    </message>
</context>
<context>
    <name>CVectorSet</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Base Angle</source>
        <translation>基准角度</translation>
    </message>
    <message>
        <source>Polar Coordinates Settings</source>
        <translation>极坐标设置</translation>
    </message>
    <message>
        <source>Select Analog</source>
        <translation>选择模拟量</translation>
    </message>
    <message>
        <source>Show Attribute</source>
        <translation>显示属性</translation>
    </message>
    <message>
        <source>Axis Attribute</source>
        <translation>坐标轴属性</translation>
    </message>
    <message>
        <source>Zone Information</source>
        <translation>区域信息</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Axis Color</source>
        <translation>坐标轴颜色</translation>
    </message>
    <message>
        <source>Vector Name Location</source>
        <translation>相量名称位置</translation>
    </message>
    <message>
        <source>Play Speed</source>
        <translation>播放速度</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Show Title</source>
        <translation>显示标题</translation>
    </message>
    <message>
        <source>Show Axis</source>
        <translation>显示坐标轴</translation>
    </message>
    <message>
        <source>Show Vector Name</source>
        <translation>显示相量名称</translation>
    </message>
    <message>
        <source>Show Path</source>
        <translation>显示轨迹</translation>
    </message>
    <message>
        <source>Show Current Group</source>
        <translation>显示电流组</translation>
    </message>
    <message>
        <source>Show Voltage Group</source>
        <translation>显示电压组</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Max Amplitude</source>
        <translation>最大幅值</translation>
    </message>
    <message>
        <source>Amplitude Cell Count</source>
        <translation>幅值分格数</translation>
    </message>
    <message>
        <source>Angle Cell Count</source>
        <translation>角度分格数</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Zone Name</source>
        <translation>区域名称</translation>
    </message>
    <message>
        <source>Amplitude Upper Bound</source>
        <translation>幅值上限</translation>
    </message>
    <message>
        <source>Amplitude Lower Bound</source>
        <translation>幅值下限</translation>
    </message>
    <message>
        <source>Start Angle</source>
        <translation>起始角度</translation>
    </message>
    <message>
        <source>End Angle</source>
        <translation>终止角度</translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation>填充颜色</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>线条颜色</translation>
    </message>
    <message>
        <source>Add Zone</source>
        <translation>添加区域</translation>
    </message>
    <message>
        <source>Delete Zone</source>
        <translation>删除区域</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>取消全选</translation>
    </message>
    <message>
        <source>Set As Base</source>
        <translation>设为基准</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>New Zone</source>
        <translation>新区域</translation>
    </message>
    <message>
        <source>Attribute Files</source>
        <translation>属性文件</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Cannot write the attribute file %1.</source>
        <translation>无法写入属性文件 %1。</translation>
    </message>
    <message>
        <source>Cannot read the attribute file %1.</source>
        <translation>无法读取属性文件 %1。</translation>
    </message>
</context>
<context>
    <name>CVectorShowAttrDlg</name>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
</context>
<context>
    <name>CVectorShowSet</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Base Angle</source>
        <translation>基准角度</translation>
    </message>
    <message>
        <source>Show Channel Selection</source>
        <translation>显示通道选择</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>取消全选</translation>
    </message>
    <message>
        <source>Set As Base</source>
        <translation>设为基准</translation>
    </message>
    <message>
        <source>Revert From Base</source>
        <translation>取消基准</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancle</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CVectorView1</name>
    <message>
        <source>Analysis Result</source>
        <translation>分析结果</translation>
    </message>
</context>
<context>
    <name>CWaveEnvSet</name>
    <message>
        <source>Quillmark Configuration...</source>
        <translation>Quillmark 配置...</translation>
    </message>
    <message>
        <source>Line Display Settings</source>
        <translation>线条显示设置</translation>
    </message>
    <message>
        <source>Show Base Line (B)</source>
        <translation>显示基准线(B)</translation>
    </message>
    <message>
        <source>Show 0-ms Line</source>
        <translation>显示0毫秒线</translation>
    </message>
    <message>
        <source>Analysis Options</source>
        <translation>分析选项</translation>
    </message>
    <message>
        <source>Unfold Low Frequency Sampling</source>
        <translation>展开低频采样</translation>
    </message>
    <message>
        <source>Record Files</source>
        <translation>录波文件</translation>
    </message>
    <message>
        <source>Text encoding:</source>
        <translation>文本编码：</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Calculate Basic Data</source>
        <translation>计算基本数据</translation>
    </message>
    <message>
        <source>Time Setting</source>
        <translation>时间设置</translation>
    </message>
    <message>
        <source>M/D/Y</source>
        <translation>月/日/年</translation>
    </message>
    <message>
        <source>D/M/Y</source>
        <translation>日/月/年</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CWaveFileDialog</name>
    <message>
        <source>Select Fromat:</source>
        <translation>选择格式：</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>The record %1 already exists:
%2
Do you want to replace it?</source>
        <translation>记录 %1 已存在：
%2
是否替换？</translation>
    </message>
</context>
<context>
    <name>CWaveGraph</name>
    <message>
        <source>The slow segments (fewer than %1 samples a cycle) have no phasors</source>
        <translation>低速段（每周波少于%1个采样点）没有相量</translation>
    </message>
    <message>
        <source>Impedance Diagram</source>
        <translation>阻抗图</translation>
    </message>
    <message>
        <source>Delta:ms</source>
        <translation>时间差:ms</translation>
    </message>
    <message>
        <source>Delta: %1ms</source>
        <translation>时间差: %1ms</translation>
    </message>
    <message>
        <source>OK!</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Trigger Line</source>
        <translation>触发线</translation>
    </message>
    <message>
        <source>Line B</source>
        <translation>光标线B</translation>
    </message>
    <message>
        <source>Line C</source>
        <translation>光标线C</translation>
    </message>
    <message>
        <source>Wave Infomation Window</source>
        <translation>波形信息窗口</translation>
    </message>
    <message>
        <source>Power Frequency Variety Information</source>
        <translation>工频变化量信息</translation>
    </message>
    <message>
        <source>Phasee-sequence Component Information</source>
        <translation>序分量信息</translation>
    </message>
    <message>
        <source>Harmonic Information</source>
        <translation>谐波信息</translation>
    </message>
    <message>
        <source>Vector Information</source>
        <translation>向量信息</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>通道名称</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>差值</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>幅值</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Real</source>
        <translation>实部</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>虚部</translation>
    </message>
    <message>
        <source>Sample Value</source>
        <translation>采样值</translation>
    </message>
    <message>
        <source>Effective Value</source>
        <translation>有效值</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Invalid Value</source>
        <translation>无效值</translation>
    </message>
</context>
<context>
    <name>CWaveShow</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The picture is too large.</source>
        <translation>图片太大。</translation>
    </message>
    <message>
        <source>Save Wave Graph</source>
        <translation>保存波形图</translation>
    </message>
    <message>
        <source>Images (*.bmp)</source>
        <translation>图像 (*.bmp)</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Save Successfully!</source>
        <translation>保存成功！</translation>
    </message>
    <message>
        <source>Save Failed!</source>
        <translation>保存失败！</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>第 %1 页</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Station: %1   Record: %2   Start: %3   Trigger: %4</source>
        <translation>厂站：%1   录波：%2   起始：%3   触发：%4</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>The print-out would have %1 pages. Print them all?</source>
        <translation>打印输出共有 %1 页。全部打印吗？</translation>
    </message>
    <message>
        <source>The print-out would have %1 pages; at most 100 pages can be previewed.</source>
        <translation>打印输出共有 %1 页；最多只能预览 100 页。</translation>
    </message>
    <message>
        <source>Channel Colour</source>
        <translation>通道颜色</translation>
    </message>
    <message>
        <source>Select a channel first: click its name beside the waveforms.</source>
        <translation>请先选择通道：单击波形旁边的通道名称。</translation>
    </message>
</context>
<context>
    <name>CZoomsetBase</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>ChannelChoice</name>
    <message>
        <source>select channel</source>
        <translation>选择通道</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>please select channel!</source>
        <translation>请选择通道！</translation>
    </message>
</context>
<context>
    <name>DistanceGraph</name>
    <message>
        <source>Form2</source>
        <translation>表单2</translation>
    </message>
</context>
<context>
    <name>FaultLocParamDlg</name>
    <message>
        <source>%1 must be a positive number.</source>
        <translation>%1 必须是正数。</translation>
    </message>
    <message>
        <source>%1 must be a number of at least 0.</source>
        <translation>%1 必须是不小于 0 的数。</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Fault Location Parameter Setting</source>
        <translation>故障测距参数设置</translation>
    </message>
    <message>
        <source>Calculation Parameters</source>
        <translation>计算参数</translation>
    </message>
    <message>
        <source>Fault Type</source>
        <translation>故障类型</translation>
    </message>
    <message>
        <source>Starting Current</source>
        <translation>启动电流</translation>
    </message>
    <message>
        <source>Zero Sequence Compensation Factor</source>
        <translation>零序补偿系数</translation>
    </message>
    <message>
        <source>Line Length</source>
        <translation>线路长度</translation>
    </message>
    <message>
        <source>Positive Sequence Line Reactance</source>
        <translation>正序线路电抗</translation>
    </message>
    <message>
        <source>Positive Sequence Line Resistance</source>
        <translation>正序线路电阻</translation>
    </message>
    <message>
        <source>Zero Sequence Line Reactance</source>
        <translation>零序线路电抗</translation>
    </message>
    <message>
        <source>Zero Sequence Line Resistance</source>
        <translation>零序线路电阻</translation>
    </message>
    <message>
        <source>Ohm</source>
        <translation>欧姆</translation>
    </message>
    <message>
        <source>Front Current-Switching</source>
        <translation>电流前移相</translation>
    </message>
    <message>
        <source>Current Phase-Shifting Angle</source>
        <translation>电流移相角度</translation>
    </message>
    <message>
        <source>Degree</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Select Local Side Wave</source>
        <translation>选择本侧波形</translation>
    </message>
    <message>
        <source>Select Opposite Side Wave</source>
        <translation>选择对侧波形</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select Line</source>
        <translation>选择线路</translation>
    </message>
    <message>
        <source>Two-terminal Fault Location</source>
        <translation>双端故障测距</translation>
    </message>
</context>
<context>
    <name>FaultLocResultDlg</name>
    <message>
        <source>STKaiti</source>
        <translation>华文楷体</translation>
    </message>
    <message>
        <source>Invalid Data</source>
        <translation>无效数据</translation>
    </message>
    <message>
        <source>Fault Location Result</source>
        <translation>故障测距结果</translation>
    </message>
    <message>
        <source>Fault Location Value</source>
        <translation>故障距离</translation>
    </message>
</context>
<context>
    <name>FaultPhaseParamDlg</name>
    <message>
        <source>Fault Phase Parameter Setting</source>
        <translation>故障选相参数设置</translation>
    </message>
    <message>
        <source>Select Line</source>
        <translation>选择线路</translation>
    </message>
    <message>
        <source>Select Wave</source>
        <translation>选择波形</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Rated Voltage</source>
        <translation>额定电压</translation>
    </message>
    <message>
        <source>Rated Current</source>
        <translation>额定电流</translation>
    </message>
    <message>
        <source>Starting Current</source>
        <translation>启动电流</translation>
    </message>
    <message>
        <source>Zero Sequence Current DELTA Threshold</source>
        <translation>零序电流突变量门槛</translation>
    </message>
    <message>
        <source>Zero Sequence Current Threshold</source>
        <translation>零序电流门槛</translation>
    </message>
    <message>
        <source>Zero Sequence Voltage Threshold</source>
        <translation>零序电压门槛</translation>
    </message>
    <message>
        <source>Three Short Circuit Current Threshold</source>
        <translation>三相短路电流门槛</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>FormulaDefineDlg</name>
    <message>
        <source>Curve Calculation Settings</source>
        <translation>曲线计算设置</translation>
    </message>
    <message>
        <source>Select Wave Parameters</source>
        <translation>选择波形参数</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save Page</source>
        <translation>保存页面</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>页</translation>
    </message>
    <message>
        <source>Basic Infomation</source>
        <translation>基本信息</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Calculation Type</source>
        <translation>计算类型</translation>
    </message>
    <message>
        <source>Parameter Type</source>
        <translation>参数类型</translation>
    </message>
    <message>
        <source>Additional Infomation</source>
        <translation>附加信息</translation>
    </message>
    <message>
        <source>Curve Color</source>
        <translation>曲线颜色</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Formula Settings Error</source>
        <translation>公式设置错误</translation>
    </message>
    <message>
        <source>Please Select a Calculation Type!</source>
        <translation>请选择计算类型！</translation>
    </message>
    <message>
        <source>The Formula Name is Existed!</source>
        <translation>公式名称已存在！</translation>
    </message>
</context>
<context>
    <name>FormulaEditorDlg</name>
    <message>
        <source>Formula Editor</source>
        <translation>公式编辑器</translation>
    </message>
    <message>
        <source>Formula</source>
        <translation>公式</translation>
    </message>
    <message>
        <source>plural</source>
        <translation>复数</translation>
    </message>
    <message>
        <source>Sequence Component</source>
        <translation>序分量</translation>
    </message>
    <message>
        <source>Harmonic</source>
        <translation>谐波</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>常数</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>System Constants</source>
        <translation>系统常数</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>函数</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Select Channel</source>
        <translation>选择通道</translation>
    </message>
    <message>
        <source>Fromula Edit Zone</source>
        <translation>公式编辑区</translation>
    </message>
    <message>
        <source>Result Execution Zone</source>
        <translation>结果执行区</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>运算符</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>按钮</translation>
    </message>
    <message>
        <source>Save Formula</source>
        <translation>保存公式</translation>
    </message>
    <message>
        <source>Load Formula</source>
        <translation>加载公式</translation>
    </message>
    <message>
        <source>Verify Formula</source>
        <translation>校验公式</translation>
    </message>
    <message>
        <source>Execution</source>
        <translation>执行</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>x is constant or expression, and calculation in radian</source>
        <translation>x为常数或表达式，按弧度计算</translation>
    </message>
    <message>
        <source>x is constant or expression</source>
        <translation>x为常数或表达式</translation>
    </message>
    <message>
        <source>x is a plural</source>
        <translation>x为复数</translation>
    </message>
    <message>
        <source>chA means Channel A, s means Sequence(Positive/Negative/Zero)</source>
        <translation>chA表示A相通道，s表示序（正序/负序/零序）</translation>
    </message>
    <message>
        <source>x means Channel, and n is the order of harmonic(1-99)</source>
        <translation>x表示通道，n为谐波次数（1-99）</translation>
    </message>
    <message>
        <source>cosine</source>
        <translation>余弦</translation>
    </message>
    <message>
        <source>anticosine</source>
        <translation>反余弦</translation>
    </message>
    <message>
        <source>sine</source>
        <translation>正弦</translation>
    </message>
    <message>
        <source>arcsin</source>
        <translation>反正弦</translation>
    </message>
    <message>
        <source>tangent</source>
        <translation>正切</translation>
    </message>
    <message>
        <source>antitangent</source>
        <translation>反正切</translation>
    </message>
    <message>
        <source>cotangent</source>
        <translation>余切</translation>
    </message>
    <message>
        <source>anticotangent</source>
        <translation>反余切</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>平方根</translation>
    </message>
    <message>
        <source>Abs</source>
        <translation>绝对值</translation>
    </message>
    <message>
        <source>Exp</source>
        <translation>指数</translation>
    </message>
    <message>
        <source>Create Plural</source>
        <translation>生成复数</translation>
    </message>
    <message>
        <source>r means real, i means image, r and i are expression or constant</source>
        <translation>r表示实部，i表示虚部，r和i为表达式或常数</translation>
    </message>
    <message>
        <source>Create Real</source>
        <translation>取实部</translation>
    </message>
    <message>
        <source>Create Image</source>
        <translation>取虚部</translation>
    </message>
    <message>
        <source>Sequence Component Effective Value</source>
        <translation>序分量有效值</translation>
    </message>
    <message>
        <source>Sequence Component Real</source>
        <translation>序分量实部</translation>
    </message>
    <message>
        <source>Sequence Component Image</source>
        <translation>序分量虚部</translation>
    </message>
    <message>
        <source>Sequence Component Angle</source>
        <translation>序分量相角</translation>
    </message>
    <message>
        <source>Harmonic Effective Value</source>
        <translation>谐波有效值</translation>
    </message>
    <message>
        <source>Harmonic Real</source>
        <translation>谐波实部</translation>
    </message>
    <message>
        <source>Harmonic Image</source>
        <translation>谐波虚部</translation>
    </message>
    <message>
        <source>Harmonic Angle</source>
        <translation>谐波相角</translation>
    </message>
    <message>
        <source>base of natural logarithm</source>
        <translation>自然对数的底</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>通道名称</translation>
    </message>
    <message>
        <source>Warning: The Variable</source>
        <translation>警告：变量</translation>
    </message>
    <message>
        <source>Is Empty!</source>
        <translation>为空！</translation>
    </message>
    <message>
        <source>Warning: The Formula</source>
        <translation>警告：公式</translation>
    </message>
    <message>
        <source>Warning: The Operator</source>
        <translation>警告：运算符</translation>
    </message>
    <message>
        <source>Warning: The Function</source>
        <translation>警告：函数</translation>
    </message>
    <message>
        <source>Warning: The Variable In Function Can Not Be Channel Name!</source>
        <translation>警告：函数中的变量不能是通道名！</translation>
    </message>
    <message>
        <source>Warning: The Name</source>
        <translation>警告：名称</translation>
    </message>
    <message>
        <source>is Invalid</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>Warning: ^ Sholud have Two Operators!</source>
        <translation>警告：^ 两侧应有操作数！</translation>
    </message>
    <message>
        <source>Warning: The Formula is too long!</source>
        <translation>警告：公式太长！</translation>
    </message>
    <message>
        <source>Warning: Duplicate Variable Names!</source>
        <translation>警告：变量名重复！</translation>
    </message>
    <message>
        <source>OK: No Errors!</source>
        <translation>正确：没有错误！</translation>
    </message>
    <message>
        <source>The Formula is invalid!</source>
        <translation>公式无效！</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Warning: The Formula can not be calculated!</source>
        <translation>警告：公式无法计算！</translation>
    </message>
    <message>
        <source>Temporary Channel</source>
        <translation>临时通道</translation>
    </message>
    <message>
        <source>Generate Channel: Name is</source>
        <translation>生成通道：名称为</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>电流</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Formula</source>
        <comment>gongshi</comment>
        <translation>公式</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>加载文件</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Open Failed</source>
        <translation>打开失败</translation>
    </message>
    <message>
        <source>The harmonic and sequence channels are not computed.</source>
        <translation>未计算谐波和序分量通道。</translation>
    </message>
</context>
<context>
    <name>FormulaEditorForm</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Tab 1</source>
        <translation>页 1</translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation>页 2</translation>
    </message>
    <message>
        <source>function</source>
        <translation>函数</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>discription</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>formula edit reign</source>
        <translation>公式编辑区</translation>
    </message>
    <message>
        <source>result view</source>
        <translation>结果显示</translation>
    </message>
    <message>
        <source>select channel</source>
        <translation>选择通道</translation>
    </message>
    <message>
        <source>channel name</source>
        <translation>通道名称</translation>
    </message>
    <message>
        <source>operator</source>
        <translation>运算符</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
    <message>
        <source>÷</source>
        <translation>÷</translation>
    </message>
    <message>
        <source>x^y</source>
        <translation>x^y</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>button </source>
        <translation>按钮</translation>
    </message>
    <message>
        <source>save formula</source>
        <translation>保存公式</translation>
    </message>
    <message>
        <source>load formula</source>
        <translation>加载公式</translation>
    </message>
    <message>
        <source>check phase</source>
        <translation>校验</translation>
    </message>
    <message>
        <source>compute</source>
        <translation>计算</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>FormulaListDlg</name>
    <message>
        <source>instantaneous value</source>
        <translation>瞬时值</translation>
    </message>
    <message>
        <source>basic harmonic effective</source>
        <translation>基波有效值</translation>
    </message>
    <message>
        <source>2-nd</source>
        <translation>2次</translation>
    </message>
    <message>
        <source>3-rd</source>
        <translation>3次</translation>
    </message>
    <message>
        <source>-th</source>
        <translation>次</translation>
    </message>
    <message>
        <source>harmonic effective</source>
        <translation>谐波有效值</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>calculation</source>
        <translation>计算</translation>
    </message>
    <message>
        <source>save page</source>
        <translation>保存页</translation>
    </message>
    <message>
        <source>color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>parameter type</source>
        <translation>参数类型</translation>
    </message>
    <message>
        <source>Curve Calculation Table</source>
        <translation>曲线计算表</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Load Model</source>
        <translation>载入模板</translation>
    </message>
    <message>
        <source>Save to Model</source>
        <translation>保存为模板</translation>
    </message>
    <message>
        <source>Set As Default</source>
        <translation>设为默认</translation>
    </message>
    <message>
        <source>Calculation</source>
        <translation>计算</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>New Formula</source>
        <translation>新公式</translation>
    </message>
    <message>
        <source>Delete Formulas Selected</source>
        <translation>删除所选公式</translation>
    </message>
    <message>
        <source>The Selected Formulas in the Left Side Will be delete, Continue?</source>
        <translation>左侧所选公式将被删除，是否继续？</translation>
    </message>
    <message>
        <source>Delete All Formulas</source>
        <translation>删除全部公式</translation>
    </message>
    <message>
        <source>All Formulas in the Left Side Will be delete, Continue?</source>
        <translation>左侧全部公式将被删除，是否继续？</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>模板</translation>
    </message>
    <message>
        <source>will be replaced, Continue?</source>
        <translation>将被替换，是否继续？</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Save File As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>新文件</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Open Failed</source>
        <translation>打开失败</translation>
    </message>
    <message>
        <source>Formula Calculation</source>
        <translation>公式计算</translation>
    </message>
    <message>
        <source>Formula Calculation Finished</source>
        <translation>公式计算完成</translation>
    </message>
</context>
<context>
    <name>HarmonicParamDlg</name>
    <message>
        <source>Parameters of Harmonic Calculation</source>
        <translation>谐波计算参数</translation>
    </message>
    <message>
        <source>Raw Wave</source>
        <translation>原始波形</translation>
    </message>
    <message>
        <source>The highest order harmonic</source>
        <translation>最高谐波次数</translation>
    </message>
    <message>
        <source>Calculation Result</source>
        <translation>计算结果</translation>
    </message>
    <message>
        <source>Harmonic Amplitude</source>
        <translation>谐波幅值</translation>
    </message>
    <message>
        <source>Harmonic Instantaneous Value</source>
        <translation>谐波瞬时值</translation>
    </message>
    <message>
        <source>Save Page</source>
        <translation>保存页面</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>页面</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Analysis Graph</source>
        <translation>分析图形</translation>
    </message>
    <message>
        <source>bar</source>
        <translation>柱状图</translation>
    </message>
    <message>
        <source>pie</source>
        <translation>饼图</translation>
    </message>
    <message>
        <source>table</source>
        <translation>表格</translation>
    </message>
</context>
<context>
    <name>ImpedParamBase</name>
    <message>
        <source>阻抗分析参数</source>
        <translation>阻抗分析参数</translation>
    </message>
    <message>
        <source>选择波形</source>
        <translation>选择波形</translation>
    </message>
    <message>
        <source>故障类型</source>
        <translation>故障类型</translation>
    </message>
    <message>
        <source>算法类型</source>
        <translation>算法类型</translation>
    </message>
    <message>
        <source>零序补偿系数</source>
        <translation>零序补偿系数</translation>
    </message>
    <message>
        <source>前置电流切换</source>
        <translation>前置电流切换</translation>
    </message>
    <message>
        <source>电流移相角度</source>
        <translation>电流移相角度</translation>
    </message>
    <message>
        <source>度</source>
        <translation>度</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ImpedParamDlg</name>
    <message>
        <source>Parameters of Impedance Calculation</source>
        <translation>阻抗计算参数</translation>
    </message>
    <message>
        <source>Select Wave</source>
        <translation>选择波形</translation>
    </message>
    <message>
        <source>Fault Type</source>
        <translation>故障类型</translation>
    </message>
    <message>
        <source>Algorithm Type</source>
        <translation>算法类型</translation>
    </message>
    <message>
        <source>Zero Sequence Compensation Factor</source>
        <translation>零序补偿系数</translation>
    </message>
    <message>
        <source>Current Phase-Shifting Angle</source>
        <translation>电流移相角</translation>
    </message>
    <message>
        <source>Degree</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Front Current-Switching</source>
        <translation>电流前移相</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>PowerParamDlg</name>
    <message>
        <source>Power Calculation Parameter Setting</source>
        <translation>功率计算参数设置</translation>
    </message>
    <message>
        <source>Select Wave</source>
        <translation>选择波形</translation>
    </message>
    <message>
        <source>Single-Phase Power</source>
        <translation>单相功率</translation>
    </message>
    <message>
        <source>Three-Phase Power</source>
        <translation>三相功率</translation>
    </message>
    <message>
        <source>Algorithms</source>
        <translation>算法</translation>
    </message>
    <message>
        <source>Front Current-Switching</source>
        <translation>电流前置切换</translation>
    </message>
    <message>
        <source>Current Phase-Shifting Angle</source>
        <translation>电流移相角</translation>
    </message>
    <message>
        <source>Degree</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Output Result</source>
        <translation>输出结果</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Curve Calculation</source>
        <translation>曲线计算</translation>
    </message>
    <message>
        <source>The curve algorithm list %1 cannot be read, so no calculation type can be chosen.</source>
        <translation>无法读取曲线算法列表 %1，因此无法选择计算类型。</translation>
    </message>
    <message>
        <source>Quillmark</source>
        <translation>Quillmark</translation>
    </message>
    <message>
        <source>phase A</source>
        <translation>A相</translation>
    </message>
    <message>
        <source>phase B</source>
        <translation>B相</translation>
    </message>
    <message>
        <source>phase C</source>
        <translation>C相</translation>
    </message>
    <message>
        <source>The Order Of Harmonic Sholud Be Greater Than 0</source>
        <translation>谐波次数应大于0</translation>
    </message>
    <message>
        <source>Smapling Data Reading Error</source>
        <translation>采样数据读取错误</translation>
    </message>
    <message>
        <source>The Order Of Harmonic Sholud Be Less Than nn</source>
        <translation>谐波次数应小于nn</translation>
    </message>
    <message>
        <source>Out of Memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>input error</source>
        <translation>输入错误</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标注</translation>
    </message>
    <message>
        <source>curve name</source>
        <translation>曲线名称</translation>
    </message>
    <message>
        <source>unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>wave value type</source>
        <translation>波形值类型</translation>
    </message>
    <message>
        <source>wave color</source>
        <translation>波形颜色</translation>
    </message>
    <message>
        <source>Save Page</source>
        <translation>保存页</translation>
    </message>
    <message>
        <source>formula name</source>
        <translation>公式名称</translation>
    </message>
    <message>
        <source>formula description</source>
        <translation>公式描述</translation>
    </message>
    <message>
        <source>curve parameter</source>
        <translation>曲线参数</translation>
    </message>
    <message>
        <source>real parameter</source>
        <translation>实数参数</translation>
    </message>
    <message>
        <source>integer parameter</source>
        <translation>整数参数</translation>
    </message>
    <message>
        <source>additional notes</source>
        <translation>附加说明</translation>
    </message>
    <message>
        <source>curve</source>
        <translation>曲线</translation>
    </message>
    <message>
        <source>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</source>
        <translation>HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD</translation>
    </message>
    <message>
        <source>Algorithm Display Name</source>
        <translation>算法显示名称</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>显示名称</translation>
    </message>
    <message>
        <source>Execution</source>
        <translation>执行</translation>
    </message>
    <message>
        <source>debug information...</source>
        <translation>调试信息...</translation>
    </message>
    <message>
        <source>found formula</source>
        <translation>找到公式</translation>
    </message>
    <message>
        <source>not found formula</source>
        <translation>未找到公式</translation>
    </message>
    <message>
        <source>execute command</source>
        <translation>执行命令</translation>
    </message>
    <message>
        <source>parse command succeed</source>
        <translation>命令解析成功</translation>
    </message>
    <message>
        <source>parse command error</source>
        <translation>命令解析错误</translation>
    </message>
    <message>
        <source>load library</source>
        <translation>加载库</translation>
    </message>
    <message>
        <source>unload library</source>
        <translation>卸载库</translation>
    </message>
    <message>
        <source>Pre-Calc</source>
        <translation>预计算</translation>
    </message>
    <message>
        <source> of </source>
        <translation> 的 </translation>
    </message>
    <message>
        <source>LOADPLUGIN</source>
        <translation>LOADPLUGIN</translation>
    </message>
    <message>
        <source>SETPARAM</source>
        <translation>SETPARAM</translation>
    </message>
    <message>
        <source>SETVARPARAM</source>
        <translation>SETVARPARAM</translation>
    </message>
    <message>
        <source>CALCULATE</source>
        <translation>CALCULATE</translation>
    </message>
    <message>
        <source>GETWAVE</source>
        <translation>GETWAVE</translation>
    </message>
</context>
<context>
    <name>Quillmark</name>
    <message>
        <source>The line %1 has an impossible line constant %2.</source>
        <translation>线路 %1 的线路参数 %2 不合理。</translation>
    </message>
    <message>
        <source>Usage: Quillmark &lt;configuration file of a record&gt;</source>
        <translation>用法：Quillmark &lt;录波的配置文件&gt;</translation>
    </message>
    <message>
        <source>The configuration file %1 does not exist.</source>
        <translation>配置文件 %1 不存在。</translation>
    </message>
    <message>
        <source>The record %1 could not be opened.</source>
        <translation>无法打开录波 %1。</translation>
    </message>
    <message>
        <source>The recorder configuration names no channel of the record for %1.</source>
        <translation>录波器配置没有为 %1 指定录波的通道。</translation>
    </message>
    <message>
        <source>The recorder configuration has no line.</source>
        <translation>录波器配置中没有线路。</translation>
    </message>
    <message>
        <source>The line %1 has no line constant %2.</source>
        <translation>线路 %1 没有线路参数 %2。</translation>
    </message>
    <message>
        <source>The line %1 has no length.</source>
        <translation>线路 %1 没有长度。</translation>
    </message>
    <message>
        <source>The record has no sampling rate to locate with.</source>
        <translation>录波没有可用于测距的采样率。</translation>
    </message>
    <message>
        <source>The record carries no current before the fault.</source>
        <translation>录波在故障前没有电流。</translation>
    </message>
    <message>
        <source>No fault type could be decided.</source>
        <translation>无法判定故障类型。</translation>
    </message>
    <message>
        <source>The distance could not be computed.</source>
        <translation>无法计算故障距离。</translation>
    </message>
    <message>
        <source>The result file %1 could not be written.</source>
        <translation>无法写入结果文件 %1。</translation>
    </message>
    <message>
        <source>no fault current found</source>
        <translation>未发现故障电流</translation>
    </message>
    <message>
        <source>no voltage during the fault</source>
        <translation>故障期间无电压</translation>
    </message>
    <message>
        <source>outside the line</source>
        <translation>在线路之外</translation>
    </message>
</context>
<context>
    <name>SequenceHarmonic</name>
    <message>
        <source>The phase sequence is not computed.</source>
        <translation>未计算相序分量。</translation>
    </message>
    <message>
        <source>The harmonics are not computed.</source>
        <translation>未计算谐波。</translation>
    </message>
</context>
<context>
    <name>TripResultDlg</name>
    <message>
        <source>Trip Analysis Result</source>
        <translation>跳变分析结果</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>VectorShowBase</name>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
</context>
<context>
    <name>WaveOutputDlg</name>
    <message>
        <source>Select Wave to Output</source>
        <translation>选择输出波形</translation>
    </message>
    <message>
        <source>Selectable Wave Name</source>
        <translation>可选波形名称</translation>
    </message>
    <message>
        <source>Output Wave Name</source>
        <translation>输出波形名称</translation>
    </message>
    <message>
        <source>Save Page</source>
        <translation>保存页</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>页</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>cdrawoutwavebase</name>
    <message>
        <source>cdrawoutwavebase</source>
        <translation>cdrawoutwavebase</translation>
    </message>
    <message>
        <source>select component</source>
        <translation>选择分量</translation>
    </message>
</context>
<context>
    <name>creportsetdlg</name>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Calculation Parameters</source>
        <translation>计算参数</translation>
    </message>
    <message>
        <source>Current Phase-Shifting Angle</source>
        <translation>电流移相角</translation>
    </message>
    <message>
        <source>Degree</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Fault Location Parameters</source>
        <translation>故障测距参数</translation>
    </message>
    <message>
        <source>Fault Phase Calculation Parameters</source>
        <translation>故障选相计算参数</translation>
    </message>
    <message>
        <source>Fault Report Parameter Setting</source>
        <translation>故障报告参数设置</translation>
    </message>
    <message>
        <source>Fault Type</source>
        <translation>故障类型</translation>
    </message>
    <message>
        <source>Front Current-Switching</source>
        <translation>前端电流切换</translation>
    </message>
    <message>
        <source>Line Length</source>
        <translation>线路长度</translation>
    </message>
    <message>
        <source>Ohm</source>
        <translation>欧姆</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Positive Sequence Line Reactance</source>
        <translation>正序线路电抗</translation>
    </message>
    <message>
        <source>Positive Sequence Line Resistance</source>
        <translation>正序线路电阻</translation>
    </message>
    <message>
        <source>Rated Current</source>
        <translation>额定电流</translation>
    </message>
    <message>
        <source>Rated Voltage</source>
        <translation>额定电压</translation>
    </message>
    <message>
        <source>Select Line</source>
        <translation>选择线路</translation>
    </message>
    <message>
        <source>Select Local Side Wave</source>
        <translation>选择本侧波形</translation>
    </message>
    <message>
        <source>Select Opposite Side Wave</source>
        <translation>选择对侧波形</translation>
    </message>
    <message>
        <source>Select Wave</source>
        <translation>选择波形</translation>
    </message>
    <message>
        <source>Starting Current</source>
        <translation>启动电流</translation>
    </message>
    <message>
        <source>Three Short Circuit Current Threshold</source>
        <translation>三相短路电流门槛</translation>
    </message>
    <message>
        <source>Two-terminal Fault Location</source>
        <translation>双端测距</translation>
    </message>
    <message>
        <source>Zero Sequence Compensation Factor</source>
        <translation>零序补偿系数</translation>
    </message>
    <message>
        <source>Zero Sequence Current DELTA Threshold</source>
        <translation>零序电流突变量门槛</translation>
    </message>
    <message>
        <source>Zero Sequence Current Threshold</source>
        <translation>零序电流门槛</translation>
    </message>
    <message>
        <source>Zero Sequence Line Reactance</source>
        <translation>零序线路电抗</translation>
    </message>
    <message>
        <source>Zero Sequence Line Resistance</source>
        <translation>零序线路电阻</translation>
    </message>
    <message>
        <source>Zero Sequence Voltage Threshold</source>
        <translation>零序电压门槛</translation>
    </message>
</context>
<context>
    <name>cwaveenvbase</name>
    <message>
        <source>Wave tool cofigure...</source>
        <translation>波形工具配置...</translation>
    </message>
    <message>
        <source>Line option</source>
        <translation>线条选项</translation>
    </message>
    <message>
        <source>Show base line</source>
        <translation>显示基准线</translation>
    </message>
    <message>
        <source>Show zero line</source>
        <translation>显示零线</translation>
    </message>
    <message>
        <source>Analysis option</source>
        <translation>分析选项</translation>
    </message>
    <message>
        <source>Extensive low frequence</source>
        <translation>展开低频采样</translation>
    </message>
    <message>
        <source>Using base compute.</source>
        <translation>计算基本数据</translation>
    </message>
    <message>
        <source>DateSet Option</source>
        <translation>日期设置</translation>
    </message>
    <message>
        <source>month/day/year</source>
        <translation>月/日/年</translation>
    </message>
    <message>
        <source>day/month/year</source>
        <translation>日/月/年</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>czoomsetdlg</name>
    <message>
        <source>Timezone Settings</source>
        <translation>时间区段设置</translation>
    </message>
    <message>
        <source>Baseline Time</source>
        <translation>基准时间</translation>
    </message>
    <message>
        <source>Millisecond</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Current Line Time</source>
        <translation>当前光标线时间</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>tripresultbase</name>
    <message>
        <source>跳变分析结果</source>
        <translation>跳变分析结果</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>waveselectbase</name>
    <message>
        <source>Select Wave to Output</source>
        <translation>选择输出波形</translation>
    </message>
    <message>
        <source>Selectable Wave Name</source>
        <translation>可选波形名称</translation>
    </message>
    <message>
        <source>Output Wave Name</source>
        <translation>输出波形名称</translation>
    </message>
    <message>
        <source>Save Page</source>
        <translation>保存页</translation>
    </message>
    <message>
        <source>Page1</source>
        <translation>页1</translation>
    </message>
    <message>
        <source>Page2</source>
        <translation>页2</translation>
    </message>
    <message>
        <source>Page3</source>
        <translation>页3</translation>
    </message>
    <message>
        <source>Page4</source>
        <translation>页4</translation>
    </message>
    <message>
        <source>Page5</source>
        <translation>页5</translation>
    </message>
    <message>
        <source>Page6</source>
        <translation>页6</translation>
    </message>
    <message>
        <source>Page7</source>
        <translation>页7</translation>
    </message>
    <message>
        <source>Page8</source>
        <translation>页8</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>PrintOutput</name>
    <message>
        <source>Print to File (PDF)</source>
        <translation>打印到文件 (PDF)</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The printer could not be opened.</source>
        <translation>无法打开打印机。</translation>
    </message>
</context>
</TS>
