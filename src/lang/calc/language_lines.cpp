#include "lang/calc/language_lines.h"

#include <cstdlib>
#include <initializer_list>

namespace LangLines {

// Only an indexed caption or tooltip gets a suffix: "InfoLabel" with index 10 gives
// "InfoLabel_10". For a tab, an about part or a text the index selects something inside one named
// object, so tab 1 of "Select_Page" stays "Select_Page". A title has index -1 and an empty name,
// so the result is empty.
std::string Target::ObjectName() const {
  if (index < 0 || kind == Kind::Tab || kind == Kind::AboutPart || kind == Kind::Text) return name;
  return name + "_" + std::to_string(index);
}

namespace {

using W = Window;

// The default index of -1 marks a control that is not an array member. Prefix, suffix and design
// stay unset; composed() and withDesign() add them afterwards.
Target cap(W w, const char* name, int index = -1) {
  Target t;
  t.window = w;
  t.kind = Kind::Caption;
  t.name = name;
  t.index = index;
  return t;
}
Target tip(W w, const char* name, int index = -1) {
  Target t = cap(w, name, index);
  t.kind = Kind::ToolTip;
  return t;
}
// The number counts from 1, unlike control array members, which count from 0. The first tab of
// "Select_Page" is therefore 1, not 0.
Target tab(W w, const char* name, int number) {
  Target t = cap(w, name, number);
  t.kind = Kind::Tab;
  return t;
}
// Name and index keep their defaults, because the window alone identifies its title.
Target title(W w) {
  Target t;
  t.window = w;
  t.kind = Kind::Title;
  return t;
}
// Index -1 means the name is a single text; 0 or more picks an entry of a text table, such as
// "GraphNames" 2.
Target text(const char* name, int index = -1) {
  Target t;
  t.window = W::Text;
  t.kind = Kind::Text;
  t.name = name;
  t.index = index;
  return t;
}
// All parts share one name because together they make a single text; the index, 0 to 5, gives the
// place of the part in the array that ComposeAbout() takes.
Target about(int part) {
  Target t;
  t.window = W::Main;
  t.kind = Kind::AboutPart;
  t.name = "AboutRVD";
  t.index = part;
  return t;
}
// Takes the target by value and returns the changed copy, so it can wrap the result of any other
// helper in one expression.
Target withDesign(Target t, const char* design) {
  t.design = design;
  return t;
}
// Keeps fixed text out of the language file, so a translator cannot lose it: prefix "% " with the
// line "(front)" gives "% (front)". Pass "" for a side that adds nothing.
Target composed(Target t, const char* prefix, const char* suffix) {
  t.prefix = prefix;
  t.suffix = suffix;
  return t;
}

// Collects the lines and enforces that each line's number equals its position, which is what lets
// callers index the finished table by line number.
class Builder {
 public:
  // Chosen for a braced list of targets, as most lines use. The elements of an initializer_list
  // are const, so they are copied into the vector.
  void add(int number, const char* english, std::initializer_list<Target> targets) {
    // The size before the push is the next free number: with 82 lines stored (0 to 81), only 82 is
    // accepted. A skipped, repeated or misplaced line stops the program here, and unlike assert
    // this check stays active when NDEBUG is defined.
    if (number != static_cast<int>(lines_.size())) std::abort();  // the table is written in line order
    lines_.push_back(Line{number, english, std::vector<Target>(targets)});
  }
  // For target lists put together in a loop, such as the one for "rpm"; the caller hands its
  // vector over and it is moved into the line.
  void add(int number, const char* english, std::vector<Target> targets) {
    if (number != static_cast<int>(lines_.size())) std::abort();
    lines_.push_back(Line{number, english, std::move(targets)});
  }
  // Moves the table out, so call it once, after the last add(); the number check in add() relies
  // on the vector still holding its lines.
  std::vector<Line> take() { return std::move(lines_); }

 private:
  std::vector<Line> lines_;
};

// Each short name matches the character value of its Window enumerator. Text has none here because
// text() sets that window itself.
constexpr W M = W::Main, P = W::Presets, O = W::Options, C = W::Converter, L = W::Language;

// The unit-name tables in display-quantity order, with their English names.
struct UnitNameTable {
  // Name of the text table whose entries these lines fill.
  const char* name;
  // The position in this list is both the entry's index in the text table and its offset from the
  // table's first line.
  std::vector<const char*> english;
};

const std::vector<UnitNameTable>& unitNameTables() {
  static const std::vector<UnitNameTable> tables = {
      {"SpeedUnitNames",
       {"Meters per Second", "Kilometers per Hour", "Miles per Hour", "Nautical Miles per Hour (Knots)",
        "Feet per Second"}},
      {"DistanceUnitNames", {"Meters", "Centimeters", "Millimeters", "Inches", "Feet"}},
      {"AreaUnitNames",
       {"Square Meters", "Square Centimeters", "Square Millimeters", "Square Inches", "Square Feet"}},
      {"PressureUnitNames",
       {"Kilopascals", "Kilograms per Square Centimeter", "Bar", "Atmospheres", "Pounds per Square Inch"}},
      {"MassUnitNames", {"Kilograms", "Tonnes", "Pounds", "Slug", "Tons (Short)", "Tons (Long)"}},
      {"ForceUnitNames", {"Newtons", "Sthenes (Kilonewtons)", "Kiloponds", "Poundals", "Pounds-force"}},
      {"StiffnessUnitNames", {"Sthenes per Meter", "Pounds per Inch"}},
      {"AccUnitNames",
       {"Meters per Second Squared", "Gal", "Rate of free fall", "Feet per Second Squared",
        "Inches per Second Squared"}},
      {"PowerUnitNames", {"Kilowatts", "Horsepower (Metric)", "Horsepower (Original)", "Feet Pound-force per Second"}},
      {"TorqueUnitNames", {"Newton Meters", "Kilogram-force Meters", "Pound-force Feet", "Pound-force Inches"}},
      {"P2WUnitNames",
       {"Kilowatts per Tonne", "Kilograms per Kilowatt", "Horsepower per Tonne", "Horsepower per Ton (Short)",
        "Horsepower per Ton (Long)", "Horsepower per Slug", "Pound per Horsepower"}},
      {"T2WUnitNames",
       {"Newton Meters per Tonne", "Newton Meters per Kilogram", "Pound Feet per Ton (Short)",
        "Pound Feet per Ton (Long)", "Inch Pounds per Slug", "Inch Pounds per Pound"}},
  };
  return tables;
}

std::vector<Line> buildTable() {
  Builder b;
  b.add(0, "English", {cap(L, "LanguageNow")});
  b.add(1, "The Ravendel team", {cap(L, "LanguageAuthor")});
  // In Qt menu and button captions a single & makes the next letter the keyboard mnemonic, so it
  // belongs to the stored text and a translation can place its own.
  b.add(2, "&File", {cap(M, "FileMenu")});
  b.add(3, "&Open", {cap(M, "FileOpen")});
  b.add(4, "Open settings file...", {text("TitleOpenSettings")});
  b.add(5, "RVD Settings File (*.rvd)", {text("FilterSettings")});
  b.add(6, "That car is not supported by KDR RVD.", {text("MsgCarNotSupported")});
  b.add(7, "Try adding it from the Custom Presets panel.", {text("MsgTryCustomPresets")});
  b.add(8, "&Save", {cap(M, "FileSave")});
  b.add(9, "Save &As", {cap(M, "FileSaveAs")});
  b.add(10, "Save settings file as...", {text("TitleSaveSettings")});
  // One line can serve several windows. The menu item carries the mnemonic of "&Close", while the
  // three other controls were designed with plain "Close", which is recorded as their design text.
  b.add(11, "&Close",
        {cap(M, "FileClose"), withDesign(cap(P, "CloseCustom"), "Close"), withDesign(cap(C, "CloseConv"), "Close"),
         withDesign(cap(O, "CloseOptions"), "Close")});
  b.add(12, "E&xit", {cap(M, "FileExit")});
  b.add(13, "&Tools", {cap(M, "ToolsMenu")});
  b.add(14, "Custom &Presets", {cap(M, "ToolsCustom")});
  b.add(15, "&Options", {cap(M, "ToolsOptions"), withDesign(title(O), "Options")});
  b.add(16, "Select &Language", {cap(M, "ToolsLanguage")});
  b.add(17, "Language Selection", {title(L)});
  b.add(18, "Current language:", {cap(L, "LanguageLabel", 0)});
  b.add(19, "Select your language:", {cap(L, "LanguageLabel", 1)});
  b.add(20, "Author:", {cap(L, "LanguageLabel", 2)});
  // A doubled && shows as one ampersand in a Qt button caption; a single one would be taken as a
  // mnemonic marker.
  b.add(21, "Save && Close", {cap(L, "SaveLanguage")});
  b.add(22, "&Help", {cap(M, "HelpMenu")});
  b.add(23, "&Manual", {cap(M, "HelpUsage")});
  b.add(24, "Full PDF manual available in the same folder as this program.", {text("MsgManual")});
  b.add(25, "Select your car:", {cap(M, "Label_Car")});
  b.add(26, "Info", {tab(M, "Select_Page", 1)});
  b.add(27, "Body", {cap(M, "InfoPanel", 0)});
  b.add(28, "Mass:", {cap(M, "InfoLabel", 0), cap(C, "Label_Mass")});
  b.add(29, "Weight:", {cap(M, "InfoLabel", 1)});
  b.add(30, "Weight Distribution:", {cap(M, "InfoLabel", 2)});
  // "Front" and "Rear" each fill a program-wide text as well as a label, so both uses change
  // together.
  b.add(31, "Front", {text("TextFront"), cap(M, "InfoLabel", 10)});
  b.add(32, "Rear", {text("TextRear"), cap(M, "InfoLabel", 11)});
  b.add(33, "Power to weight:", {cap(M, "InfoLabel", 3)});
  b.add(34, "Torque to weight:", {cap(M, "InfoLabel", 4)});
  b.add(35, "Engine && Drivetrain", {cap(M, "InfoPanel", 1)});
  b.add(36, "Power:", {cap(M, "InfoLabel", 5), cap(C, "Label_Power")});
  b.add(37, "Torque:", {cap(M, "InfoLabel", 6), cap(C, "Label_Torque")});
  b.add(38, "Drivetrain:", {cap(M, "InfoLabel", 7)});
  b.add(39, "Front Wheel Drive", {text("TextFWD")});
  b.add(40, "Rear Wheel Drive", {text("TextRWD")});
  b.add(41, "All Wheel Drive", {text("TextAWD")});
  b.add(42, "No. of Gears:", {cap(M, "InfoLabel", 8)});
  b.add(43, "Efficiency:", {cap(M, "InfoLabel", 9)});
  b.add(44, "This graph shows both engine power and torque vs. engine rpm", {tip(M, "TorquePowerPlot")});
  b.add(45, "About KDR Ravendel", {cap(M, "InfoPanel", 2)});
  b.add(46, "KDR Ravendel v2.5.3 by the Ravendel team", {about(0)});
  b.add(47, "Built with Qt 6 for desktop systems", {about(1)});
  b.add(48, "Made to try and take the guesswork out of gearing", {about(2)});
  b.add(49, "Newer versions are announced with each release of the program.", {about(3)});
  b.add(50, "Comments and corrections are always welcome.", {about(4)});
  b.add(51, "Thanks to everyone who shared car data and tested the program.", {about(5)});
  b.add(52, "Wheels && Tyres", {cap(M, "InfoPanel", 3)});
  b.add(53, "Rim diameter:", {cap(M, "InfoLabel", 12)});
  b.add(54, "Tyre width:", {cap(M, "InfoLabel", 13)});
  b.add(55, "Tyre profile:", {cap(M, "InfoLabel", 14)});
  b.add(56, "Tyre height:", {cap(M, "InfoLabel", 15)});
  b.add(57, "Pressure range:", {cap(M, "InfoLabel", 16)});
  b.add(58, "Track:", {cap(M, "InfoLabel", 17)});
  b.add(59, "Wheelbase:", {cap(M, "InfoLabel", 18), cap(P, "CUPLabel", 17), cap(P, "CUPLabel", 34)});
  b.add(60, "Gearing", {tab(M, "Select_Page", 2)});
  b.add(61, "Ratios ==> Speeds", {cap(M, "Direction1")});
  b.add(62, "Speeds ==> Ratios", {cap(M, "Direction2")});
  b.add(63, "Tyre Type:", {cap(M, "GearingLabel", 38)});
  b.add(64, "Road Super", {text("TyreTypeNames", 0)});
  b.add(65, "Road Normal", {text("TyreTypeNames", 1)});
  b.add(66, "Hybrid", {text("TyreTypeNames", 2)});
  b.add(67, "Knobbly", {text("TyreTypeNames", 3)});
  b.add(68, "Slick",
        {composed(text("TyreTypeNames", 4), "", " R1"), composed(text("TyreTypeNames", 5), "", " R2"),
         composed(text("TyreTypeNames", 6), "", " R3"), composed(text("TyreTypeNames", 7), "", " R4")});
  b.add(69, "Available Graphs/Data:", {cap(M, "GearingLabel", 39)});
  b.add(70, "Speed/Torque vs RPM", {text("GraphNames", 0)});
  b.add(71, "Tractive Effort/Speed vs Time", {text("GraphNames", 1)});
  b.add(72, "Acceleration Data Table", {text("GraphNames", 2)});
  b.add(73, "Calculate Speeds from Gear Ratios", {cap(M, "CalcSpeeds")});
  // The gearing page has two sets of labels with the same texts. The second set is numbered 15
  // higher than the first, so 0 pairs with 15 here and 14 with 29 at "Reverse".
  b.add(74, "Final Drive:", {cap(M, "GearingLabel", 0), cap(M, "GearingLabel", 15)});
  b.add(75, "Gear", {cap(M, "GearingLabel", 1), cap(M, "GearingLabel", 16)});
  b.add(76, "Ratio", {cap(M, "GearingLabel", 2), cap(M, "GearingLabel", 17)});
  // The option captions use the lower-case "speed" in their design, while the label and table head
  // use "Speed"; the design text records that difference.
  b.add(77, "Speed",
        {cap(M, "GearingLabel", 3), cap(M, "GearingLabel", 18), text("AccTableHeads", 1),
         withDesign(cap(O, "SpeedPlot_XUnits"), "speed"), withDesign(cap(O, "SpeedTimeGraph_YUnits"), "speed")});
  b.add(78, "Engine Speed...", {cap(M, "GearingLabel", 4), cap(M, "GearingLabel", 19)});
  b.add(79, "After", {cap(M, "GearingLabel", 5), cap(M, "GearingLabel", 20)});
  b.add(80, "Before", {cap(M, "GearingLabel", 6), cap(M, "GearingLabel", 21)});
  b.add(81, "Torque at Wheels", {cap(M, "GearingLabel", 7), cap(M, "GearingLabel", 22)});
  const char* gears[6] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
  for (int k = 0; k < 6; ++k)
    b.add(82 + k, gears[k], {cap(M, "GearingLabel", 8 + k), cap(M, "GearingLabel", 23 + k), text("GearNames", 1 + k)});
  b.add(88, "Reverse", {cap(M, "GearingLabel", 14), cap(M, "GearingLabel", 29)});
  {
    // The suffix text gets a leading space, giving " rpm" to append straight after a number, while
    // the captions take the bare word. The loop below adds six labels, for nine targets in all.
    std::vector<Target> rpm = {composed(text("RpmSuffix"), " ", ""), cap(O, "SpeedPlot_YUnits"),
                               cap(O, "TorquePlot_XUnits")};
    const char* labels[6] = {"Label_rpm1", "Label_rpm2", "Label_rpm3", "Label_rpm4", "Label_rpm5", "Label_rpm6"};
    for (const char* l : labels) rpm.push_back(cap(P, l));
    // The vector is handed over here and not used again; the surrounding block ends its scope at
    // once.
    b.add(89, "rpm", std::move(rpm));
  }
  b.add(90, "Calculate Gear Ratios from Speeds", {cap(M, "CalcRatios")});
  b.add(91, "Acceleration", {cap(M, "ShowAcc")});
  b.add(92, "This graph shows engine speed vs. car speed for all available gears", {tip(M, "SpeedPlot")});
  b.add(93, "This graph shows wheel torque vs wheel rpm for all available gears", {tip(M, "TorquePlot")});
  b.add(94, "This graph shows all the forces acting on the car against time", {tip(M, "TractiveEffortPlot")});
  b.add(95, "This graph shows the car speed against time", {tip(M, "SpeedTimeGraph")});
  b.add(96, "Time",
        {text("AccTableHeads", 0), withDesign(cap(O, "TEPlot_XUnits"), "time"),
         withDesign(cap(O, "SpeedTimeGraph_XUnits"), "time")});
  const char* heads[6] = {"Engine RPM", "Gear", "Driving Force", "Resistance", "Net Force", "Acceleration"};
  for (int k = 0; k < 6; ++k) b.add(97 + k, heads[k], {text("AccTableHeads", 2 + k)});
  b.add(103, "F/R Vert. Wheel Loads", {text("AccTableHeadLoads")});
  const char* gearingMsgs[7] = {"Speeds have NOT been updated",
                                "because of the following",
                                "error(s):",
                                "The ratio for",
                                "cannot be shorter than the ratio for",
                                "Ratios have NOT been updated",
                                "The speed for"};
  for (int k = 0; k < 7; ++k) b.add(104 + k, gearingMsgs[k], {text("MsgGearing", k)});
  b.add(111, "cannot be less than that of", {text("MsgSpeedOrder")});
  b.add(112, "Tyres", {tab(M, "Select_Page", 3)});
  b.add(113, "Car Speed:", {cap(M, "TyreLabel", 0), cap(M, "AeroLabel", 0)});
  b.add(114, "Blow Tyres", {cap(M, "BlowTyres")});
  b.add(115, "Front tyre pressure:", {cap(M, "TyreLabel", 1)});
  b.add(116, "Rear tyre pressure:", {cap(M, "TyreLabel", 2)});
  b.add(117, "Analyse Front Tyre", {cap(M, "FrontTyreAnal")});
  b.add(118, "Analyse Rear Tyre", {cap(M, "RearTyreAnal")});
  b.add(119, "Graphical Analysis", {cap(M, "TyreGraphAnal")});
  b.add(120, "Shape of tyre contact patch:", {cap(M, "TyreLabel", 3)});
  b.add(121, "Shape of deformed tyre (side view):", {cap(M, "TyreLabel", 4)});
  b.add(122, "Zoom Picture", {cap(M, "TyreLabel", 5), cap(M, "TyreLabel", 6)});
  b.add(123, "Basic representation of the surface of rubber in contact with the ground.", {tip(M, "CPS")});
  b.add(124, "Side view of the tyre showing how deformation affects the rolling radius", {tip(M, "SV")});
  b.add(125, "Numerical Analysis", {cap(M, "TyreNumAnal")});
  b.add(126, "Contact patch width:", {cap(M, "TyreLabel", 7)});
  b.add(127, "", {tip(M, "TyreLabel", 7)});
  b.add(128, "Contact patch lenth:", {cap(M, "TyreLabel", 8)});
  b.add(129, "", {tip(M, "TyreLabel", 8)});
  b.add(130, "Contact patch area:", {cap(M, "TyreLabel", 9)});
  b.add(131, "", {tip(M, "TyreLabel", 9)});
  b.add(132, "Contact patch aspect ratio:", {cap(M, "TyreLabel", 10)});
  b.add(133, "", {tip(M, "TyreLabel", 10)});
  b.add(134, "Front/rear contact patch ratio:", {cap(M, "TyreLabel", 11)});
  b.add(135, "", {tip(M, "TyreLabel", 11)});
  b.add(136, "Coefficient of Grip (Mu):", {cap(M, "TyreLabel", 12)});
  b.add(137, "", {tip(M, "TyreLabel", 12)});
  b.add(138, "Tyre stiffness:", {cap(M, "TyreLabel", 13)});
  b.add(139, "Tyre frequency:", {cap(M, "TyreLabel", 14)});
  b.add(140, "Unloaded tyre radius:", {cap(M, "TyreLabel", 15)});
  b.add(141, "Tyre deformation:", {cap(M, "TyreLabel", 16)});
  b.add(142, "", {tip(M, "TyreLabel", 16)});
  b.add(143, "Tyre rolling radius/circumference:", {cap(M, "TyreLabel", 17)});
  b.add(144, "", {tip(M, "TyreLabel", 17)});
  b.add(145, "Tyre wall height remaining:", {cap(M, "TyreLabel", 18)});
  b.add(146, "Aerodynamics", {tab(M, "Select_Page", 4)});
  b.add(147, "Front Wing Angle:", {cap(M, "AeroLabel", 1)});
  b.add(148, "Rear Wing Angle:", {cap(M, "AeroLabel", 2)});
  b.add(149, "Speed Selection", {cap(M, "AeroPanel", 0)});
  b.add(150, "Slider Speed", {cap(M, "UseSliderSpeed")});
  b.add(151, "Top Speed", {cap(M, "UseFixedSpeed")});
  b.add(152, "Totals", {cap(M, "AeroPanel", 1)});
  b.add(153, "Drag:", {cap(M, "AeroLabel", 3), cap(M, "AeroLabel", 26), cap(M, "AeroLabel", 31), cap(M, "AeroLabel", 36)});
  b.add(154, "Lift:",
        {cap(M, "AeroLabel", 4), cap(M, "AeroLabel", 17), cap(M, "AeroLabel", 27), cap(M, "AeroLabel", 32),
         cap(M, "AeroLabel", 37)});
  b.add(155, "Lift/Drag Ratio:",
        {cap(M, "AeroLabel", 5), cap(M, "AeroLabel", 18), cap(M, "AeroLabel", 28), cap(M, "AeroLabel", 33),
         cap(M, "AeroLabel", 38)});
  b.add(156, "Rolling Resistance:", {cap(M, "AeroLabel", 6)});
  b.add(157, "Resistance Split:", {cap(M, "AeroLabel", 7)});
  b.add(158, "Friction:", {cap(M, "AeroLabel", 8)});
  b.add(159, "Misc Info", {cap(M, "AeroPanel", 2)});
  b.add(160, "Top Speed:", {cap(M, "AeroLabel", 9)});
  b.add(161, "Air Temperature:", {cap(M, "AeroLabel", 10)});
  b.add(162, "Air Density:", {cap(M, "AeroLabel", 11)});
  b.add(163, "Body Info", {cap(M, "AeroPanel", 3)});
  b.add(164, "Frontal Area:", {cap(M, "AeroLabel", 14)});
  b.add(165, "Air Drag:", {cap(M, "AeroLabel", 16)});
  b.add(166, "Weight Multiple:", {cap(M, "AeroLabel", 19)});
  b.add(167, "Force Distribution Info", {cap(M, "AeroPanel", 4)});
  b.add(168, "Front Wheels:", {cap(M, "AeroLabel", 20)});
  b.add(169, "Rear Wheels:", {cap(M, "AeroLabel", 21)});
  b.add(170, "Force Distribution:", {cap(M, "AeroLabel", 22)});
  b.add(171, "Aero Distribution:", {cap(M, "AeroLabel", 23)});
  b.add(172, "Undertay Info", {cap(M, "AeroPanel", 5)});
  b.add(173, "Front Wing Info", {cap(M, "AeroPanel", 6)});
  b.add(174, "Rear Wing Info", {cap(M, "AeroPanel", 7)});
  b.add(175, "Custom Presets are needed for using RVD with cars created with KDR Carvex", {cap(P, "CUPLabel", 0)});
  b.add(176, "Add a new custom preset", {cap(P, "Frame_Add")});
  b.add(177, "Tweak Name:", {cap(P, "CUPLabel", 1), cap(P, "CUPLabel", 19)});
  b.add(178, "Based on Car:", {cap(P, "CUPLabel", 2)});
  // From here most labels come in pairs 17 apart: 3 with 20, 11 with 28, 17 with 34. The tweak
  // name (1 and 19) and the idle speed (35 and 36) do not follow that step, so check the numbers
  // before copying a line.
  b.add(179, "Peak Power:", {cap(P, "CUPLabel", 3), cap(P, "CUPLabel", 20)});
  b.add(180, "Engine Speed at Peak Power:", {cap(P, "CUPLabel", 4), cap(P, "CUPLabel", 21)});
  b.add(181, "Peak Torque:", {cap(P, "CUPLabel", 5), cap(P, "CUPLabel", 22)});
  b.add(182, "Engine Speed at Peak Torque:", {cap(P, "CUPLabel", 6), cap(P, "CUPLabel", 23)});
  b.add(183, "Engine Speed at Idle:", {cap(P, "CUPLabel", 35), cap(P, "CUPLabel", 36)});
  b.add(184, "Drivetrain:", {cap(P, "CUPLabel", 7), cap(P, "CUPLabel", 24)});
  b.add(185, "Number of Gears:", {cap(P, "CUPLabel", 8), cap(P, "CUPLabel", 25)});
  b.add(186, "Vehicle Mass:", {cap(P, "CUPLabel", 9), cap(P, "CUPLabel", 26)});
  b.add(187, "Unsprung Mass:", {cap(P, "CUPLabel", 10), cap(P, "CUPLabel", 27)});
  b.add(188, "Weight Distribution:", {cap(P, "CUPLabel", 11), cap(P, "CUPLabel", 28)});
  // The percent sign and space come from the prefix, so the file holds only "(front)" and the
  // label reads "% (front)".
  b.add(189, "(front)", {composed(cap(P, "Label_Perc1"), "% ", ""), composed(cap(P, "Label_Perc2"), "% ", "")});
  b.add(190, "Front Wheel/Tyre Size:",
        {cap(P, "CUPLabel", 13), cap(P, "CUPLabel", 30), text("LabelFrontWheelTyreSize")});
  b.add(191, "Front Track:", {cap(P, "CUPLabel", 14), cap(P, "CUPLabel", 31)});
  b.add(192, "Rear Wheel/Tyre Size:", {cap(P, "CUPLabel", 15), cap(P, "CUPLabel", 32)});
  b.add(193, "Rear Track:", {cap(P, "CUPLabel", 16), cap(P, "CUPLabel", 33)});
  b.add(194, "Wheel/Tyre Size:", {text("LabelWheelTyreSize")});
  b.add(195, "Custom Presets used:", {cap(P, "CUPLabel", 18)});
  b.add(196, "Load from file", {cap(P, "CP_Load")});
  b.add(197, "Load custom preset...", {text("TitleLoadPreset")});
  b.add(198, "Add Car", {cap(P, "AddCar")});
  // Pairs the name of a program-wide text with its English default, so that the message lines can
  // be numbered by a loop.
  struct Msg {
    const char* name;
    const char* english;
  };
  const Msg presetMsgs[] = {
      {"MsgNameUsed", "You cannot give your preset a name that has already been used."},
      {"MsgPresetLimit", "You can only add up to 10 custom presets."},
      {"MsgNoName", "You must enter a name for your preset."},
      {"MsgNoBaseCar", "You must select a car for the preset to be based upon."},
      {"MsgBadPower", "You did not enter a valid power figure. It must be at least 1kW."},
      {"MsgBadPowerRPM", "You did not enter a valid engine speed for peak power. It must be at least 100rpm."},
      {"MsgBadTorque", "You did not enter a valid torque figure. It must be at least 1Nm."},
      {"MsgBadTorqueRPM", "You did not enter a valid engine speed for peak torque. It must be at least 100rpm."},
      {"MsgIdleTooLow", "The engine idle speed must be at least 100rpm."},
      {"MsgIdleTooHigh", "The engine idle speed cannot be more than one third of the engine speed for peak power."},
      {"MsgNoDrivetrain", "You must select a drivetrain."},
      {"MsgNoGears", "You must select the number of gears."},
      {"MsgBadMass", "You did not enter a valid mass. It must be at least 1kg."},
      {"MsgBadUnsprungMass", "You did not enter a valid unsprung mass. It must be at least 1kg."},
      {"MsgDistTooLow", "You did not enter a valid weight distribution. It must be at least 5%."},
      {"MsgDistTooHigh", "You did not enter a valid weight distribution. It must be not be more than 95%"},
      {"MsgBadCd", "You did not enter a coefficient of drag. It must be positive."},
      {"MsgBadFTyreWidth", "You did not enter a valid front tyre width. It must be at least 1mm."},
      {"MsgBadFTyreProfile", "You did not enter a valid front tyre profile. It must be at least 1%."},
      {"MsgBadFRimSize", "You did not enter a valid front rim size. It must be at least 1 inch."},
      {"MsgBadRTyreWidth", "You did not enter a valid rear tyre width. It must be at least 1mm."},
      {"MsgBadRTyreProfile", "You did not enter a valid rear tyre profile. It must be at least 1%."},
      {"MsgBadRRimSize", "You did not enter a valid rear rim size. It must be at least 1 inch."},
      {"MsgBadFTrack", "You did not enter a valid front track width. It must be at least 0.5m."},
      {"MsgBadRTrack", "You did not enter a valid rear track width. It must be at least 0.5m."},
      {"MsgBadWheelbase", "You did not enter a valid wheelbase. It must be at least 0.5m."},
  };
  int n = 199;
  for (const Msg& m : presetMsgs) b.add(n++, m.english, {text(m.name)});
  b.add(225, "Added custom preset:", {text("MsgPresetAdded")});
  b.add(226, "Edit exisiting custom preset", {cap(P, "Frame_Edit")});
  b.add(227, "Save to file", {cap(P, "CP_Save")});
  b.add(228, "Save custom preset as...", {text("TitleSavePreset")});
  b.add(229, "Update", {cap(P, "EditUpdate")});
  b.add(230, "Updated custom preset:", {text("MsgPresetUpdated")});
  b.add(231, "Unit Converter", {cap(P, "LoadUnitConv")});
  b.add(232, "Quick Unit Converter", {title(C)});
  b.add(233, "Quickly convert units...", {cap(C, "UC_Title")});
  b.add(234, "Convert Units", {cap(C, "ConvertFrame", 0)});
  b.add(235, "Distance:", {cap(C, "Label_Distance")});
  b.add(236, "Convert Metric Tyre Sizes", {cap(C, "ConvertFrame", 1)});
  b.add(237, "Customise Ravendel", {cap(O, "Title_Options")});
  b.add(238, "Units", {tab(O, "Select_Options", 1)});
  const char* unitLabels[12] = {"Units of Speed:",     "Units of Distance:",        "Units of Area:",
                                "Units of Pressure:",  "Units of Mass:",            "Units of Force:",
                                "Units of Stiffness:", "Units of Acceleration:",    "Units of Power:",
                                "Units of Torque:",    "Units of Power-to-weight:", "Units of Torque-to-weight:"};
  for (int k = 0; k < 12; ++k) b.add(239 + k, unitLabels[k], {cap(O, "OptionsLabel", k)});
  // The counter still holds 225 from the messages, so it is set again. UnitNameTables() starts
  // from the same 251, and the two must change together.
  n = 251;
  for (const UnitNameTable& t : unitNameTables()) {
    for (size_t i = 0; i < t.english.size(); ++i) b.add(n++, t.english[i], {text(t.name, static_cast<int>(i))});
  }
  // The fixed number also checks the unit tables: 251 plus 59 names is 310, and any other total
  // aborts here.
  b.add(310, "Graphs", {tab(O, "Select_Options", 2)});
  b.add(311, "Speed Plot Options", {cap(O, "OptionsGroup", 3)});
  // The four plots share one text for their horizontal scale labels, one array member for each
  // plot; the vertical scale works the same way.
  b.add(312, "Horizontal Scale:",
        {cap(O, "Label_XScale", 0), cap(O, "Label_XScale", 1), cap(O, "Label_XScale", 2), cap(O, "Label_XScale", 3)});
  b.add(313, "Vertical Scale:",
        {cap(O, "Label_YScale", 0), cap(O, "Label_YScale", 1), cap(O, "Label_YScale", 2), cap(O, "Label_YScale", 3)});
  b.add(314, "Show Peak Power Line", {cap(O, "EnablePowerLine")});
  b.add(315, "Show Peak Torque Line", {cap(O, "EnableTorqueLine")});
  b.add(316, "Show Rev Limiter Line", {cap(O, "EnableRedline")});
  b.add(317, "Alternate Graph Style", {cap(O, "EnableAltGraph")});
  b.add(318, "Torque Plot Options", {cap(O, "OptionsGroup", 4)});
  b.add(319, "torque", {cap(O, "TorquePlot_YUnits")});
  b.add(320, "Show Engine Torque", {cap(O, "EnableEngineTorque")});
  b.add(321, "Tractive Effort Plot Options", {cap(O, "OptionsGroup", 5)});
  b.add(322, "force", {cap(O, "TEPlot_YUnits")});
  b.add(323, "Show Front/Rear Vertical Tyre Loads", {cap(O, "EnableVLoads")});
  b.add(324, "Speed vs. Time Graph Options", {cap(O, "OptionsGroup", 6)});
  b.add(325, "Misc", {tab(O, "Select_Options", 3)});
  b.add(326, "Top / Reverse Gear Max Revs", {cap(O, "OptionsGroup", 0)});
  b.add(327, "Peak Power", {cap(O, "RevsP")});
  b.add(328, "Redline", {cap(O, "RevsR")});
  b.add(329, "Rev Limiter", {cap(O, "OptionsGroup", 1)});
  b.add(330, "Enable Rev Limiter", {cap(O, "RevLimitEnable")});
  b.add(331, "Rev Calculation", {cap(O, "OptionsGroup", 2)});
  b.add(332, "Automatic", {cap(O, "RC_Auto")});
  b.add(333, "Custom Fixed:", {cap(O, "RC_Fixed")});
  b.add(334, "Performance Options", {cap(O, "OptionsGroup", 7)});
  b.add(335, "Enable Acceleration Calculations (slow!)", {cap(O, "AccelerationTestingEnable")});
  b.add(336, "Load Options", {cap(O, "OptionsLoad")});
  b.add(337, "Error: Options.ini does not exist.", {text("MsgNoOptionsFile")});
  b.add(338, "Save Options", {cap(O, "OptionsSave")});
  std::vector<Line> lines = b.take();
  if (static_cast<int>(lines.size()) != kLineCount) std::abort();
  return lines;
}

}  // namespace

// The table is built on the first call, so a numbering mistake aborts then and not at program
// start. Later calls return the same object, and references into it stay valid until the program
// exits.
const std::vector<Line>& Lines() {
  static const std::vector<Line> lines = buildTable();
  return lines;
}

// Derives each table's line range from the sizes of its name list instead of storing numbers, so
// the ranges follow when a list changes. Built once, on the first call.
const std::vector<UnitNameLines>& UnitNameTables() {
  static const std::vector<UnitNameLines> tables = [] {
    std::vector<UnitNameLines> out;
    // Must equal the starting number that buildTable() uses for the unit names; nothing in this
    // function checks it.
    int first = 251;
    for (const UnitNameTable& t : unitNameTables()) {
      const int count = static_cast<int>(t.english.size());
      out.push_back(UnitNameLines{t.name, first, count});
      // The next table starts right after this one: speed has 5 names from 251, so distance starts
      // at 256, and the last table, with 6 names from 304, ends at 309.
      first += count;
    }
    return out;
  }();
  return tables;
}

// The first two parts stand on consecutive lines, and a blank line precedes each later one. An
// empty part is not skipped; its separators are still written.
std::string ComposeAbout(const std::array<std::string, kAboutLines>& parts) {
  std::string out = parts[0] + "\r\n" + parts[1];
  // The loop starts at 2 because the first two parts are already joined. The index is cast because
  // std::array takes an unsigned one.
  for (int k = 2; k < kAboutLines; ++k) out += "\r\n\r\n" + parts[static_cast<size_t>(k)];
  return out;
}

// Joins the defaults without prefixes, suffixes or design texts, which belong to single targets
// and not to the file. The 339 lines need 338 separators, and an empty default still leaves its
// own blank line.
std::string EnglishFileText() {
  std::string out;
  for (const Line& line : Lines()) {
    if (line.number > 0) out += "\r\n";
    out += line.english;
  }
  return out;
}

}  // namespace LangLines
