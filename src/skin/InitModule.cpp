/*
 * Supplies the start values for the code editor and the skin canvas, and the word list behind the
 * editor's autocomplete. The list begins as one long constant text, which VocabularyText hands out
 * raw, repeats included; CodeEditFieldWords cuts it into entries, drops the repeats and adds the
 * project's constants. The editor defaults are one shared read-only object, while PanViewColors
 * writes into Module1's globals and so changes state that other code reads too. None of these
 * calls needs another one made first.
 */
#include "skin/InitModule.h"

#include "skin/Module1.h"

#include <QSet>

namespace InitModule {

namespace {

// Skin keywords, text-zone variables, attribute openers and the DJ application's actions,
// separated by single blanks, as the editor has always offered them.
const char kVocabulary[] =
    "#if TargetMacOS TargetWindows #else #endif <browser> <button <dropzone <grabzone> <logo> <multib"
    "utton <pannel <rhythm <scratch <slider <songpos <textzone <video <visual <copyright> <icon> <too"
    "ltip> </tooltip> <customicons <custombuttons <size <pos <selected <over <down <up <overselected "
    "<downselected <clipmask <mousemask <mouserect <mousecircle <standby <mask %title %author %fullho"
    "ur %hour %hour12 %counter %pitch %time %spent %left %namecue %cueX %tocueX %fromcueX %start %end"
    " %tostart %toend %fromstart %fromend %bpm %level %comment %key %camelot %cpu %status %pitchrange"
    " %loop %effectslot %maineffect %mainsample %videofx %videotransition %Pkey %bpmex %bpmexx name=\""
    " version=\" width=\" height=\" align=\" x=\" y=\" dx=\" dy=\" font=\" weight=\" action=\" "
    "orientation=\" dbl"
    "click=\" rightclick=\" leftclick=\" format=\" color=\"# text text1 text2 text3 text4 auto reset tempo"
    "rary add_favoritefolder add_filterfolder add_virtualfolder adjust_cbg adjust_cbg4 automix automi"
    "x_skip auto_crossfade auto_mix_next auto_mix_next_sidelist bass bassfader beatlock beat_juggle b"
    "eat_tap browser_back browser_enter browser_gotofolder browser_open browser_sort browser_switch b"
    "rowser_toplaylist browser_tosidelist browser_tovfolder browser_updown clone_deck clone_deck_nopi"
    "tch close crash crossfader crossfader_behavior crossfader_hamster cue cue_stop delete_cue dmx dm"
    "x_black dmx_chase dmx_color dmx_flash dmx_setvalue dmx_strobe edit_bpm edit_comment edit_cuename"
    " effect_activate effect_button effect_redraw effect_select effect_select_multi effect_slider_1 e"
    "ffect_slider_2 effect_slider_3 effect_slider_4 effect_slider_5 effect_slot_activate effect_slot_"
    "scroll effect_slot_select effect_slot_unscroll empty_buffer eq_reset file_info free_playlist fre"
    "e_sidelist gain goto_cue goto_folder goto_last_folder goto_mixpoint headphone_crossfader headpho"
    "ne_mix headphone_volume hide_pannel high highfader hold hotcue invert_icdx jogwheel key key_lock"
    " key_smooth kill_bass kill_high kill_medium level loadsamplefile load_filepath load_fromplaylist"
    " load_fromsidelist load_sample lock_pannel log_search loop loop_exit loop_in loop_length loop_mo"
    "ve loop_out loop_select loop_shift master_balance master_tempo master_volume maximize medium med"
    "iumfader menu mic_volume minimize mix_next mix_next_sidelist mix_now mix_now_nosync multibutton "
    "multibutton_select noduplicates nothing nudge onlynew pannel pause pause_stop pitch pitch_bend p"
    "itch_range pitch_reset play playlist_options play_n_loop play_pause play_stutter plugin_changepa"
    "ge randomize record record_config record_cut recurse_folder reloop repeat_playlist reset_xp10 re"
    "verse sample_options sample_play sample_rec_jingle sample_rec_loop sample_select sample_stop_all"
    " sample_volume sample_volume_1 sample_volume_10 sample_volume_11 sample_volume_12 sample_volume_"
    "2 sample_volume_3 sample_volume_4 sample_volume_5 sample_volume_6 sample_volume_7 sample_volume_"
    "8 sample_volume_9 saveregistryconfig save_playlist save_sample scratch scratchwheel_touch scratc"
    "h_wheel search search_options seek select settings setusercrossfade set_cue set_mixpoint set_scr"
    "atchlatency shortcut show_pannel skip_beat smart_cue smart_loop smart_play smart_scratch smart_s"
    "eek song_pos stop switch_sidelist_playlist sync sync_nocbg timecode_active timecode_bypass timec"
    "ode_mode unload vfolder_fromplaylist videosound_start videosound_stop video_crossfade video_fade"
    "toblack video_fx video_fx_button video_fx_param video_fx_param_2 video_fx_param_3 video_fx_param"
    "_4 video_fx_param_5 video_link video_open video_select_fx video_select_fx_multi video_select_tra"
    "ns video_trans video_trans_button video_trans_param video_trans_param_2 video_trans_param_3 vide"
    "o_trans_param_4 video_trans_param_5 video_unlink view_options vinyl_mode zoom  add_favoritefolde"
    "r add_filterfolder add_virtualfolder adjust_cbg adjust_cbg4 automix automix_skip auto_crossfade "
    "auto_mix_next auto_mix_next_sidelist bass bassfader beatlock beat_juggle beat_tap browser_back b"
    "rowser_enter browser_gotofolder browser_open browser_sort browser_switch browser_toplaylist brow"
    "ser_tosidelist browser_tovfolder browser_updown clone_deck clone_deck_nopitch close crash crossf"
    "ader crossfader_behavior crossfader_hamster cue cue_stop delete_cue dmx dmx_black dmx_chase dmx_"
    "color dmx_flash dmx_setvalue dmx_strobe edit_bpm edit_comment edit_cuename effect_activate effec"
    "t_button effect_redraw effect_select effect_select_multi effect_slider_1 effect_slider_2 effect_"
    "slider_3 effect_slider_4 effect_slider_5 effect_slot_activate effect_slot_scroll effect_slot_sel"
    "ect effect_slot_unscroll empty_buffer eq_reset file_info free_playlist free_sidelist gain goto_c"
    "ue goto_folder goto_last_folder goto_mixpoint headphone_crossfader headphone_mix headphone_volum"
    "e hide_pannel high highfader hold hotcue invert_icdx jogwheel key key_lock key_smooth kill_bass "
    "kill_high kill_medium level loadsamplefile load_filepath load_fromplaylist load_fromsidelist loa"
    "d_sample lock_pannel log_search loop loop_exit loop_in loop_length loop_move loop_out loop_selec"
    "t loop_shift master_balance master_tempo master_volume maximize medium mediumfader menu mic_volu"
    "me minimize mix_next mix_next_sidelist mix_now mix_now_nosync multibutton multibutton_select nod"
    "uplicates nothing nudge onlynew pannel pause pause_stop pitch pitch_bend pitch_range pitch_reset"
    " play playlist_options play_n_loop play_pause play_stutter plugin_changepage randomize record re"
    "cord_config record_cut recurse_folder reloop repeat_playlist reset_xp10 reverse sample_options s"
    "ample_play sample_rec_jingle sample_rec_loop sample_select sample_stop_all sample_volume sample_"
    "volume_1 sample_volume_10 sample_volume_11 sample_volume_12 sample_volume_2 sample_volume_3 samp"
    "le_volume_4 sample_volume_5 sample_volume_6 sample_volume_7 sample_volume_8 sample_volume_9 save"
    "registryconfig save_playlist save_sample scratch scratchwheel_touch scratch_wheel search search_"
    "options seek select settings setusercrossfade set_cue set_mixpoint set_scratchlatency shortcut s"
    "how_pannel skip_beat smart_cue smart_loop smart_play smart_scratch smart_seek song_pos stop swit"
    "ch_sidelist_playlist sync sync_nocbg timecode_active timecode_bypass timecode_mode unload vfolde"
    "r_fromplaylist videosound_start videosound_stop video_crossfade video_fadetoblack video_fx video"
    "_fx_button video_fx_param video_fx_param_2 video_fx_param_3 video_fx_param_4 video_fx_param_5 vi"
    "deo_link video_open video_select_fx video_select_fx_multi video_select_trans video_trans video_t"
    "rans_button video_trans_param video_trans_param_2 video_trans_param_3 video_trans_param_4 video_"
    "trans_param_5 video_unlink view_options vinyl_mode zoom";

} // namespace

// The reference stays valid until the program ends, so a caller may keep it; one that wants to
// alter a value has to copy the object first.
const EditorDefaults& CodeEditFieldDefaults()
{
    // Built on the first call, with whatever values EditorDefaults gives itself; later calls
    // return the same object.
    static const EditorDefaults defaults;
    return defaults;
}

// The pieces of kVocabulary join with nothing between them, and many break in mid-word: "<multib"
// and "utton" give "<multibutton". A blank added or lost at the edge of a piece therefore splits
// or fuses words. Each call converts the whole text anew.
QString VocabularyText()
{
    return QString::fromLatin1(kVocabulary);
}

// Walks the vocabulary once, front to back, and keeps a word where it first appears. The action
// names stand in the text twice, each run going from add_favoritefolder to zoom, so the second run
// is dropped. With an empty map the result is the built-in words alone.
QStringList CodeEditFieldWords(const QMap<QString, QString>& constants)
{
    QStringList words;
    // Lower-case keys of the words taken so far, kept apart from the result so that the offered
    // spelling is untouched: "%Pkey" is remembered as "%pkey" but offered as "%Pkey".
    QSet<QString> added;
    // Only the blank separates, so an entry with quotes or "#" in it, such as color="#, stays
    // whole. Two blanks in a row, as between the two runs of action names, give an empty entry.
    const QStringList entries = VocabularyText().split(QLatin1Char(' '));
    for (const QString& entry : entries) {
        const QString word = entry.trimmed();
        const QString key = word.toLower();
        // Without the first test the empty entry would be offered as a word. The second skips a
        // repeat: the later "play" finds its key present, and the earlier one keeps its place.
        if (word.isEmpty() || added.contains(key))
            continue;
        added.insert(key);
        words.append(word);
    }
    // Constant names are the user's own words and are offered as they are.
    for (auto it = constants.cbegin(); it != constants.cend(); ++it)
        words.append(it.key());
    // The constants went in without a look at the keys in `added`, so one named "play" stands in
    // the list a second time, behind the built-in word. They follow the map's ascending key order,
    // and their values play no part.
    return words;
}

// Overwrites both colours whatever they held, so a call made after stored settings were loaded
// would discard the user's choice.
QColor PanViewColors()
{
    // The same pair stands in Module1's initial values and in ResetSettingsToStartValues; a new
    // default has to go into all three places, or start and reset would give different colours.
    Module1::SelectionColor1 = QColor(0xC9, 0xC9, 0xC9);
    Module1::SelectionColor2 = QColor(0x38, 0x75, 0xD7);
    // A copy, chosen without asking SelectionChangeColor; later changes to Module1's colours do
    // not reach the caller.
    return Module1::SelectionColor1;
}

} // namespace InitModule
