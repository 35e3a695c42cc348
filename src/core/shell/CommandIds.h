// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

// Command ids of the menus, the toolbar and the pick pop-up menu.
namespace Cmd {
// File
inline constexpr int Open = 32771;
// A command with both a menu item and a toolbar button has two ids with no fixed distance between
// them (Open and OpenTool are 71 apart, Append and AppendTool 2), so one cannot be computed from
// the other.
inline constexpr int OpenTool = 32842;
inline constexpr int Append = 32916;
inline constexpr int AppendTool = 32918;
inline constexpr int ImportMiniSeed = 32955;
inline constexpr int ImportEarthData = 32956;
inline constexpr int ImportAscii = 32965;
// UpdatePickHistoryCommands enables this only while a recording is loaded and some event has a
// pick.
inline constexpr int SavePicks = 32990;
inline constexpr int Exit = 32775;
// Edit
inline constexpr int Undo = 32991;
// Greyed after any new change of the picks, because RecordPickChange drops the redo steps.
inline constexpr int Redo = 32992;
inline constexpr int Select = 32949;
inline constexpr int SelectTool = 32951;
inline constexpr int DeSelect = 32950;
inline constexpr int DeSelectTool = 32953;
// View
inline constexpr int Header = 32777;
inline constexpr int HeaderTool = 32784;
inline constexpr int DataTableHex = 32795;
inline constexpr int DataTableDec = 32796;
inline constexpr int TimeZoomOut = 32804;  // ViewMoreSamples
inline constexpr int TimeZoomOutTool = 32834;
inline constexpr int TimeZoomIn = 32805;  // ViewLessSamples
inline constexpr int TimeZoomInTool = 32835;
inline constexpr int YZoomIn = 32799;
inline constexpr int YZoomInTool = 32836;
inline constexpr int YZoomOut = 32800;
inline constexpr int YZoomOutTool = 32837;
inline constexpr int ZoomArea = 32880;
inline constexpr int ZoomAreaTool = 32877;
inline constexpr int ZoomAll = 32897;
inline constexpr int ZoomAllTool = 32896;
inline constexpr int ZoomNormal = 32898;
inline constexpr int ZoomNormalTool = 32895;
inline constexpr int DataTrace = 32935;
// Not the same id as UnitsCounts further down, though both names speak of counts.
inline constexpr int AmplitudeCounts = 32962;
inline constexpr int AmplitudeVoltage = 32964;
// Tools
inline constexpr int InsertP = 32861;
inline constexpr int InsertPTool = 32867;
inline constexpr int InsertS = 32860;
inline constexpr int InsertSTool = 32868;
inline constexpr int InsertCoda = 32901;
inline constexpr int InsertCodaTool = 32875;
// These three run downwards from P to Coda (32979, 32978, 32977), while the pop-up's run upwards
// (32973, 32974, 32975). An offset by phase that fits one set picks the wrong command in the
// other.
inline constexpr int RemoveP = 32979;
inline constexpr int RemoveS = 32978;
inline constexpr int RemoveCoda = 32977;
inline constexpr int RemoveAll = 32862;
inline constexpr int RemoveAllTool = 32849;
// The pop-up menu has ids of its own, so removing all picks has three: RemoveAll, RemoveAllTool
// and PopupRemoveAll.
inline constexpr int PopupRemoveP = 32973;
inline constexpr int PopupRemoveS = 32974;
inline constexpr int PopupRemoveCoda = 32975;
inline constexpr int PopupRemoveAll = 32976;
inline constexpr int PopupDescribeP = 32936;
inline constexpr int PopupDescribeS = 32937;
inline constexpr int Estimate = 32879;
inline constexpr int EstimateTool = 32882;
inline constexpr int Normal = 32933;
inline constexpr int NormalTool = 32952;
inline constexpr int Filter = 32934;
inline constexpr int FilterTool = 32921;
inline constexpr int Spectrum = 32938;
inline constexpr int SpectrumTool = 32943;
// Settings
inline constexpr int Colour = 32809;
inline constexpr int UserText = 32855;
inline constexpr int FilterSettings = 32922;
// Help
inline constexpr int HelpContents = 32782;
inline constexpr int About = 32783;

// Commands the analyst's view adds: a time axis, scales per channel, figures, scrolling to the
// ends and a list of the keys.
inline constexpr int TimeAxis = 33101;
inline constexpr int SeparateScales = 33102;
inline constexpr int ScrollLineLeft = 33103;
inline constexpr int ScrollLineRight = 33104;
inline constexpr int ScrollPageLeft = 33105;
inline constexpr int ScrollPageRight = 33106;
inline constexpr int ScrollToStart = 33107;
inline constexpr int ScrollToEnd = 33108;
// The two values skipped before this one, 33109 and 33110, are taken by GoToTime and OpenArchive
// below.
inline constexpr int ExportImage = 33111;
inline constexpr int FigureStyleScreen = 33112;
inline constexpr int FigureStylePrint = 33113;
inline constexpr int KeysAndMouse = 33121;
// Station responses and units.
inline constexpr int UnitsCounts = 33131;
inline constexpr int UnitsVelocity = 33132;
inline constexpr int UnitsDisplacement = 33133;
inline constexpr int UnitsAcceleration = 33134;
// The units fill 33131 to 33135 and the next value is already ResponseSettings, so another unit
// cannot simply continue the run.
inline constexpr int UnitsWoodAnderson = 33135;
inline constexpr int ResponseSettings = 33136;
inline constexpr int LoadStationResponses = 33137;
inline constexpr int ChannelSensitivity = 33138;

// Tools > "Filter Presets": FilterPreset1 + k is preset k + 1 (Ctrl+1 .. Ctrl+9).
inline constexpr int FilterPreset1 = 33231;
// The nine values must stay consecutive for the sum to work: Ctrl+4 is k = 3, which is 33234,
// preset 4. A tenth preset would land on Spectrogram, 33240.
inline constexpr int FilterPreset9 = 33239;
inline constexpr int Spectrogram = 33240;
inline constexpr int SpectrogramLog = 33241;
inline constexpr int SpectrogramSettings = 33242;

// View > "Go To Time..." and File > "Open Archive...".
inline constexpr int GoToTime = 33109;
inline constexpr int OpenArchive = 33110;

// Working through a day: picks snapped to the onset, events and their triggers.
inline constexpr int SnapToOnset = 33141;
inline constexpr int NewEvent = 33142;
inline constexpr int DeleteEvent = 33143;
inline constexpr int EventsList = 33144;
// The settings for this are TriggerParameters, and DetectTriggers does the detecting.
inline constexpr int DetectEvents = 33145;
inline constexpr int NextTrigger = 33146;
inline constexpr int PreviousTrigger = 33147;
inline constexpr int AcceptTrigger = 33148;
// Belongs with SavePicks, which has its id in the File group above. The values from 33150 up to
// FilterPreset1 at 33231 are not used in this list.
inline constexpr int LoadPicks = 33149;
}  // namespace Cmd

}  // namespace tremvik
