#ifndef QUILLICONS_H
#define QUILLICONS_H

// Resource paths of the tool and menu icons. Written by
// src/ico/make_icons.py from its icon list; do not edit by hand.

namespace QuillIcons {

constexpr char FileOpen[] = ":/ico/ico/file_open.png";
constexpr char FileSaveas[] = ":/ico/ico/file_saveas.png";
constexpr char Fileprintersetup[] = ":/ico/ico/fileprintersetup.png";
constexpr char Fileprintpreview[] = ":/ico/ico/fileprintpreview.png";
constexpr char Fileprint[] = ":/ico/ico/fileprint.png";
constexpr char FileExit[] = ":/ico/ico/file_exit.png";
constexpr char FileLayer[] = ":/ico/ico/file_layer.png";
constexpr char ReportView[] = ":/ico/ico/report_view.png";
constexpr char Waveev[] = ":/ico/ico/waveev.png";
constexpr char Wave[] = ":/ico/ico/wave.png";
constexpr char CopySelect[] = ":/ico/ico/copy_select.png";
constexpr char CopyWave[] = ":/ico/ico/copy_wave.png";
constexpr char CopyZone[] = ":/ico/ico/copy_zone.png";
constexpr char CopyFile[] = ":/ico/ico/copy_file.png";
constexpr char EditFullscreen[] = ":/ico/ico/edit_fullscreen.png";
constexpr char EditMaintain[] = ":/ico/ico/edit_maintain.png";
constexpr char Resumecolor[] = ":/ico/ico/resumecolor.png";
constexpr char Zoomdrag[] = ":/ico/ico/zoomdrag.png";
constexpr char Resumecollocation[] = ":/ico/ico/resumecollocation.png";
constexpr char GroupDefault[] = ":/ico/ico/group_default.png";
constexpr char Zoominwave[] = ":/ico/ico/zoominwave.png";
constexpr char Zoomoutwave[] = ":/ico/ico/zoomoutwave.png";
constexpr char ZoomInTag[] = ":/ico/ico/zoom_in_tag.png";
constexpr char ZoomOutTag[] = ":/ico/ico/zoom_out_tag.png";
constexpr char Zoomintime[] = ":/ico/ico/zoomintime.png";
constexpr char Zoomouttime[] = ":/ico/ico/zoomouttime.png";
constexpr char Zoominname[] = ":/ico/ico/zoominname.png";
constexpr char Zoomoutname[] = ":/ico/ico/zoomoutname.png";
constexpr char Moveleft[] = ":/ico/ico/moveleft.png";
constexpr char Moveright[] = ":/ico/ico/moveright.png";
constexpr char ListDgt[] = ":/ico/ico/list_dgt.png";
constexpr char WaveListAna[] = ":/ico/ico/wave_list_ana.png";
constexpr char WaveListDgt[] = ":/ico/ico/wave_list_dgt.png";
constexpr char Labelinsert[] = ":/ico/ico/labelinsert.png";
constexpr char LabelSet[] = ":/ico/ico/label_set.png";
constexpr char Labellist[] = ":/ico/ico/labellist.png";
constexpr char WinNormal[] = ":/ico/ico/win_normal.png";
constexpr char HelpAbout[] = ":/ico/ico/help_about.png";
constexpr char LangChn[] = ":/ico/ico/lang_chn.png";
constexpr char LangEng[] = ":/ico/ico/lang_eng.png";
constexpr char LangRu[] = ":/ico/ico/lang_ru.png";
constexpr char AnaVec[] = ":/ico/ico/ana_vec.png";
constexpr char AnaDpfc[] = ":/ico/ico/ana_dpfc.png";
constexpr char AnaSeq[] = ":/ico/ico/ana_seq.png";
constexpr char AnaHorm[] = ":/ico/ico/ana_horm.png";
constexpr char ComputeFaultLoc[] = ":/ico/ico/compute_fault_loc.png";
constexpr char ComputeFaultPhase[] = ":/ico/ico/compute_fault_phase.png";
constexpr char ComputePower[] = ":/ico/ico/compute_power.png";
constexpr char ComputeImped[] = ":/ico/ico/compute_imped.png";
constexpr char ComputeFormula[] = ":/ico/ico/compute_formula.png";

// Every icon above, in bundle order.
constexpr const char* kAll[] = {
    FileOpen,
    FileSaveas,
    Fileprintersetup,
    Fileprintpreview,
    Fileprint,
    FileExit,
    FileLayer,
    ReportView,
    Waveev,
    Wave,
    CopySelect,
    CopyWave,
    CopyZone,
    CopyFile,
    EditFullscreen,
    EditMaintain,
    Resumecolor,
    Zoomdrag,
    Resumecollocation,
    GroupDefault,
    Zoominwave,
    Zoomoutwave,
    ZoomInTag,
    ZoomOutTag,
    Zoomintime,
    Zoomouttime,
    Zoominname,
    Zoomoutname,
    Moveleft,
    Moveright,
    ListDgt,
    WaveListAna,
    WaveListDgt,
    Labelinsert,
    LabelSet,
    Labellist,
    WinNormal,
    HelpAbout,
    LangChn,
    LangEng,
    LangRu,
    AnaVec,
    AnaDpfc,
    AnaSeq,
    AnaHorm,
    ComputeFaultLoc,
    ComputeFaultPhase,
    ComputePower,
    ComputeImped,
    ComputeFormula,
};

} // namespace QuillIcons

#endif // QUILLICONS_H
