/*
 * Runs the window in which custom car presets are added, changed, saved and loaded. The
 * constructor builds the Add and Edit frames from one table of rows and connects the handlers;
 * Form_Load then fills the name lists from the global tables. Choosing a car or a preset normally
 * copies its figures into the boxes. Add and Update go the other way: they gather the box texts,
 * turn them into a working record, and write to the global arrays only when no check fails.
 */
#include "app/custom_presets.h"

#include <array>

#include <QCloseEvent>
#include <QFont>

#include "app/document_texts.h"
#include "app/forms.h"
#include "app/preset_files.h"
#include "app/rvd.h"
#include "model/global_stuff.h"
#include "model/info_stuff.h"
#include "ui/geometry.h"
#include "units/unit_conv.h"

using namespace PresetEdit;

namespace {

constexpr int kClientWidth = 9615;   // twips
constexpr int kClientHeight = 9135;  // twips
// The frames leave equal outer margins: the Add frame ends at 120 + 4575 = 4695, and the Edit
// frame runs from 4920 to 9495, 120 short of the client width. A change to one width has to be
// carried through to the others.
constexpr int kFrameWidth = 4575, kFrameHeight = 7815, kFrameTop = 720;
// Row 18, the last, starts at 360 + 18 * 360 = 6840 and its box ends at 7155, above the frame's
// buttons at 7320. One more row would run into them.
constexpr int kRowTop = 360, kRowStep = 360;
// Captions wide enough for "Engine Speed at Peak Torque:", lists for "Valto
// Coupe Boost" in the program's font.
constexpr int kCaptionLeft = 30, kCaptionWidth = 2490;
constexpr int kInputLeft = 2565;
// A normal box ends at 2565 + 840 = 3405, just before the units. A wide input reaches 4485 and
// covers the unit column, so a row with a list or the name box has no room for a unit.
constexpr int kUnitLeft = 3465, kUnitWidth = 1050;
constexpr int kBoxHeight = 315;
constexpr int kNumberWidth = 840;
constexpr int kWideWidth = 1920;

const char* const kGearItems[] = {"2", "3", "4", "5", "6"};

QString qtext(const std::string& s) { return QString::fromStdString(s); }

int rowTop(int row) { return kRowTop + row * kRowStep; }

QPushButton* makeButton(QWidget* parent, const char* objName, int left, int top, int width, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QLatin1String(objName));
  b->setAutoDefault(false);
  Ui::Place(b, left, top, width, 375);
  return b;
}

FrameTexts readTexts(Ui::TextBox* const* boxes, const Ui::ComboBox* drivetrain, const Ui::ComboBox* gears) {
  FrameTexts t;
  t.drivetrain = drivetrain->Text().toStdString();
  t.gears = gears->Text().toStdString();
  // A field with no box in the frame needs a null entry here and leaves its text empty. The Edit
  // frame has none for efficiency and frontal area, which an update neither checks nor changes.
  for (int f = 0; f < kFieldCount; ++f)
    if (boxes[f]) t.boxes[static_cast<size_t>(f)] = boxes[f]->Text().toStdString();
  return t;
}

// Owns UTF-8 copies of the drivetrain names. names() hands out views into these strings, so the
// object has to outlive every use of the result; the handlers keep it in a local variable for
// that.
struct DrivetrainTexts {
  std::string fwd = InfoStuff::TextFWD.toStdString();
  std::string rwd = InfoStuff::TextRWD.toStdString();
  std::string awd = InfoStuff::TextAWD.toStdString();
  DrivetrainNames names() const { return {fwd, rwd, awd}; }
};

// A code outside 0 to 2 sets nothing, so the list keeps the choice it had.
void showDrivetrain(Ui::ComboBox* list, int code) {
  if (code == 0) list->SetText(InfoStuff::TextFWD);
  if (code == 1) list->SetText(InfoStuff::TextRWD);
  if (code == 2) list->SetText(InfoStuff::TextAWD);
}

// The result is a reference, so each branch returns an object that outlives the call: a message
// from PresetTexts or a local static. A message built as a plain local would dangle.
const QString& checkMessage(Check c) {
  using namespace PresetTexts;
  static const QString none;
  switch (c) {
    case Check::None: return none;
    case Check::NameUsed: return MsgNameUsed;
    case Check::PresetLimit: return MsgPresetLimit;
    case Check::NoName: return MsgNoName;
    case Check::NoBaseCar: return MsgNoBaseCar;
    case Check::BadPower: return MsgBadPower;
    case Check::BadPowerRPM: return MsgBadPowerRPM;
    case Check::BadTorque: return MsgBadTorque;
    case Check::BadTorqueRPM: return MsgBadTorqueRPM;
    case Check::IdleTooLow: return MsgIdleTooLow;
    case Check::IdleTooHigh: return MsgIdleTooHigh;
    case Check::NoDrivetrain: return MsgNoDrivetrain;
    case Check::NoGears: return MsgNoGears;
    case Check::BadMass: return MsgBadMass;
    case Check::BadUnsprungMass: return MsgBadUnsprungMass;
    case Check::DistTooLow: return MsgDistTooLow;
    case Check::DistTooHigh: return MsgDistTooHigh;
    case Check::BadCd: return MsgBadCd;
    case Check::BadFTyreWidth: return MsgBadFTyreWidth;
    case Check::BadFTyreProfile: return MsgBadFTyreProfile;
    case Check::BadFRimSize: return MsgBadFRimSize;
    case Check::BadRTyreWidth: return MsgBadRTyreWidth;
    case Check::BadRTyreProfile: return MsgBadRTyreProfile;
    case Check::BadRRimSize: return MsgBadRRimSize;
    case Check::BadFTrack: return MsgBadFTrack;
    case Check::BadRTrack: return MsgBadRTrack;
    case Check::BadWheelbase: return MsgBadWheelbase;
    // The hidden figures' messages have no language line: they stay in English.
    case Check::BadEfficiency: {
      static const QString text = QStringLiteral(
          "The preset's drivetrain efficiency is not valid. It must be more than 0 and at most 1 (0 to 100%).");
      return text;
    }
    case Check::BadFrontalArea: {
      static const QString text =
          QStringLiteral("The preset's frontal area is not valid. It must be more than 0 and at most 10m^2.");
      return text;
    }
  }
  return none;
}

// Copies a raw row of the global tables into the record type that the checks and figures work on;
// `values` must point to at least kCarFields floats. Being a copy, the result can be changed
// without touching the table.
CarTable::CarPreset toRecord(const float* values) {
  CarTable::CarPreset r{};
  for (int f = 0; f < CarTable::kCarFields; ++f) r[f] = values[f];
  return r;
}

// ---------------------------------------------------------------------------
// The two frames, from one table of their rows. Both frames have the same rows
// in the same places; a row missing from a frame leaves its place empty there.
// Controls are named by frame: "New" or "Edit" followed by the row's stem.

template <typename T>
using Member = T* CustomPresets::*;

// A text box of a row: name stem, the figure it holds (kFieldCount: none),
// the most characters typed into it, and its place beside the caption.
struct BoxEntry {
  // buildFrame stops at the first entry without a stem, so a row's boxes must fill the array from
  // the front without gaps.
  const char* stem = nullptr;  // nullptr: no box
  Field field = kFieldCount;
  int typedLimit = 0;
  Member<Ui::TextBox> add = nullptr, edit = nullptr;
  int left = kInputLeft, width = kNumberWidth;
};

// A unit label kind: its text and the label array it belongs to, Add frame
// elements first. Most are named "Label_kW_1", the rpm and percent ones "Label_rpm1".
struct UnitKind {
  const char* text;
  const char* base;
  bool underscore;
  // Lambdas without captures convert to this plain function pointer, and the returned array decays
  // to a pointer, so one type serves label arrays of any length.
  Ui::Label** (*array)(CustomPresets&);
};
const UnitKind kKW{"kW", "Label_kW", true, [](CustomPresets& w) { return w.Label_kW; }};
const UnitKind kRpm{"rpm", "Label_rpm", false, [](CustomPresets& w) { return w.Label_rpm; }};
const UnitKind kNm{"Nm", "Label_Nm", true, [](CustomPresets& w) { return w.Label_Nm; }};
const UnitKind kKg{"kg", "Label_kg", true, [](CustomPresets& w) { return w.Label_kg; }};
const UnitKind kPercent{"% (front)", "Label_Perc", false, [](CustomPresets& w) { return w.Label_Perc; }};
const UnitKind kMetre{"m", "Label_m", true, [](CustomPresets& w) { return w.Label_m; }};

// What a row holds in one frame.
enum class Input {
  None,   // the frame has no such row
  Boxes,  // one text box, or the three of a tyre size
  List,   // a drop-down list
  Count,  // the count of presets in use
};

// One line of the window for both frames. When a caption or unit is given, each frame that shows
// the row needs its own label index: a caption index left at -1 would address a place before
// CUPLabel. A frame whose input is None ignores the rest of the entry.
struct RowEntry {
  int row = 0;
  const char* caption = nullptr;  // nullptr: no caption
  int addCaption = -1, editCaption = -1;  // element of CUPLabel
  Input addInput = Input::None, editInput = Input::None;
  std::array<BoxEntry, 3> boxes{};
  const char* listStem = nullptr;
  Member<Ui::ComboBox> addList = nullptr, editList = nullptr;
  const UnitKind* unit = nullptr;
  int addUnit = 0, editUnit = 0;  // element of the unit's label array
  bool addDisabled = false;       // shown but not enabled in the Add frame
  bool hidden = false;            // never visible
};

using W = CustomPresets;
constexpr Input kBoxes = Input::Boxes, kList = Input::List;

// A tyre size: width mm, profile % and rim inches side by side.
std::array<BoxEntry, 3> tyreBoxes(const char* width, Field widthField, Member<Ui::TextBox> addWidth,
                                  Member<Ui::TextBox> editWidth, const char* profile, Field profileField,
                                  Member<Ui::TextBox> addProfile, Member<Ui::TextBox> editProfile, const char* rim,
                                  Field rimField, Member<Ui::TextBox> addRim, Member<Ui::TextBox> editRim) {
  // The three boxes sit 90 twips apart: 2565 to 3165, 3255 to 3795, 3885 to 4335. They reach over
  // the unit column, so the tyre rows carry no unit.
  return {BoxEntry{width, widthField, 4, addWidth, editWidth, kInputLeft, 600},
          BoxEntry{profile, profileField, 3, addProfile, editProfile, kInputLeft + 690, 540},
          BoxEntry{rim, rimField, 2, addRim, editRim, kInputLeft + 1320, 450}};
}

// In the order the controls are made, which is also their tab order.
const RowEntry kRows[] = {
    {.row = 0, .caption = "Tweak Name:", .addCaption = 1, .editCaption = 19, .addInput = kBoxes, .editInput = kList,
     .boxes = {BoxEntry{"Name", kFieldCount, 32, &W::NewName, nullptr, kInputLeft, kWideWidth}},
     .listStem = "Name", .editList = &W::EditName},
    {.row = 1, .caption = "Based on Car:", .addCaption = 2, .addInput = kList, .listStem = "Car", .addList = &W::NewCar},
    {.row = 2, .caption = "Peak Power:", .addCaption = 3, .editCaption = 20, .addInput = kBoxes, .editInput = kBoxes,
     .boxes = {BoxEntry{"Power", P_Power, 5, &W::NewPower, &W::EditPower}}, .unit = &kKW, .addUnit = 1, .editUnit = 2},
    {.row = 3, .caption = "Engine Speed at Peak Power:", .addCaption = 4, .editCaption = 21, .addInput = kBoxes,
     .editInput = kBoxes, .boxes = {BoxEntry{"PowerRPM", P_PowerRPM, 5, &W::NewPowerRPM, &W::EditPowerRPM}},
     .unit = &kRpm, .addUnit = 1, .editUnit = 4},
    {.row = 4, .caption = "Peak Torque:", .addCaption = 5, .editCaption = 22, .addInput = kBoxes, .editInput = kBoxes,
     .boxes = {BoxEntry{"Torque", P_Torque, 5, &W::NewTorque, &W::EditTorque}}, .unit = &kNm, .addUnit = 1,
     .editUnit = 2},
    {.row = 5, .caption = "Engine Speed at Peak Torque:", .addCaption = 6, .editCaption = 23, .addInput = kBoxes,
     .editInput = kBoxes, .boxes = {BoxEntry{"TorqueRPM", P_TorqueRPM, 5, &W::NewTorqueRPM, &W::EditTorqueRPM}},
     .unit = &kRpm, .addUnit = 2, .editUnit = 5},
    {.row = 6, .caption = "Engine Speed at Idle:", .addCaption = 35, .editCaption = 36, .addInput = kBoxes,
     .editInput = kBoxes, .boxes = {BoxEntry{"IdleRPM", P_IdleRPM, 5, &W::NewIdleRPM, &W::EditIdleRPM}},
     .unit = &kRpm, .addUnit = 3, .editUnit = 6},
    {.row = 7, .caption = "Drivetrain:", .addCaption = 7, .editCaption = 24, .addInput = kList, .editInput = kList,
     .listStem = "Drivetrain", .addList = &W::NewDrivetrain, .editList = &W::EditDrivetrain},
    {.row = 8, .caption = "Number of Gears:", .addCaption = 8, .editCaption = 25, .addInput = kList,
     .editInput = kList, .listStem = "Gears", .addList = &W::NewGears, .editList = &W::EditGears},
    {.row = 9, .caption = "Vehicle Mass:", .addCaption = 9, .editCaption = 26, .addInput = kBoxes, .editInput = kBoxes,
     .boxes = {BoxEntry{"Mass", P_Mass, 6, &W::NewMass, &W::EditMass}}, .unit = &kKg, .addUnit = 1, .editUnit = 3},
    {.row = 10, .caption = "Unsprung Mass:", .addCaption = 10, .editCaption = 27, .addInput = kBoxes,
     .editInput = kBoxes,
     .boxes = {BoxEntry{"UnsprungMass", P_UnsprungMass, 3, &W::NewUnsprungMass, &W::EditUnsprungMass}},
     .unit = &kKg, .addUnit = 2, .editUnit = 4, .addDisabled = true},
    {.row = 11, .caption = "Weight Distribution:", .addCaption = 11, .editCaption = 28, .addInput = kBoxes,
     .editInput = kBoxes, .boxes = {BoxEntry{"Dist", P_WeightDist, 4, &W::NewDist, &W::EditDist}},
     .unit = &kPercent, .addUnit = 1, .editUnit = 2},
    {.row = 12, .caption = "Cd:", .addCaption = 12, .editCaption = 29, .addInput = kBoxes, .editInput = kBoxes,
     .boxes = {BoxEntry{"Cx", P_Cd, 5, &W::NewCx, &W::EditCx}}},
    {.row = 13, .caption = "Front Wheel/Tyre Size:", .addCaption = 13, .editCaption = 30, .addInput = kBoxes,
     .editInput = kBoxes,
     .boxes = tyreBoxes("FTyreWidth", P_FTW, &W::NewFTyreWidth, &W::EditFTyreWidth, "FTyreProfile", P_FTP,
                        &W::NewFTyreProfile, &W::EditFTyreProfile, "FWheelSize", P_FWS, &W::NewFWheelSize,
                        &W::EditFWheelSize)},
    {.row = 14, .caption = "Front Track:", .addCaption = 14, .editCaption = 31, .addInput = kBoxes,
     .editInput = kBoxes, .boxes = {BoxEntry{"FTrack", P_FTrack, 5, &W::NewFTrack, &W::EditFTrack}},
     .unit = &kMetre, .addUnit = 1, .editUnit = 4, .addDisabled = true},
    {.row = 15, .caption = "Rear Wheel/Tyre Size:", .addCaption = 15, .editCaption = 32, .addInput = kBoxes,
     .editInput = kBoxes,
     .boxes = tyreBoxes("RTyreWidth", P_RTW, &W::NewRTyreWidth, &W::EditRTyreWidth, "RTyreProfile", P_RTP,
                        &W::NewRTyreProfile, &W::EditRTyreProfile, "RWheelSize", P_RWS, &W::NewRWheelSize,
                        &W::EditRWheelSize)},
    {.row = 16, .caption = "Rear Track:", .addCaption = 16, .editCaption = 33, .addInput = kBoxes,
     .editInput = kBoxes, .boxes = {BoxEntry{"RTrack", P_RTrack, 5, &W::NewRTrack, &W::EditRTrack}},
     .unit = &kMetre, .addUnit = 2, .editUnit = 5, .addDisabled = true},
    {.row = 17, .caption = "Wheelbase:", .addCaption = 17, .editCaption = 34, .addInput = kBoxes,
     .editInput = kBoxes, .boxes = {BoxEntry{"Wheelbase", P_Wheelbase, 6, &W::NewWheelbase, &W::EditWheelbase}},
     .unit = &kMetre, .addUnit = 3, .editUnit = 6},
    {.row = 18, .caption = "Custom Presets used:", .addCaption = 18, .addInput = Input::Count},
    // They carry the base car's efficiency and frontal area into the preset.
    {.row = 18, .addInput = kBoxes, .boxes = {BoxEntry{"DrivetrainEff", P_Efficiency, 5, &W::NewDrivetrainEff}},
     .hidden = true},
    {.row = 18, .addInput = kBoxes, .boxes = {BoxEntry{"FrontalArea", P_FrontalArea, 5, &W::NewFrontalArea}},
     .hidden = true},
};

// A frame's own parts: its name prefix and its two buttons, left and right.
struct FrameParts {
  const char* prefix;
  Member<Ui::Frame> frame;
  struct Button {
    const char* name;
    const char* caption;
    Member<QPushButton> member;
  } left, right;
};
const FrameParts kAddFrame{"New", &W::Frame_Add, {"CP_Load", "Load from file", &W::CP_Load},
                          {"AddCar", "Add Car", &W::AddCar}};
const FrameParts kEditFrame{"Edit", &W::Frame_Edit, {"CP_Save", "Save to file", &W::CP_Save},
                           {"EditUpdate", "Update", &W::EditUpdate}};

}  // namespace

// Order matters here: both frames must exist before buildFrame uses them as parents, and
// connectHandlers comes last because it needs the controls of both frames and the two buttons
// below them. The lists of cars and presets stay empty until Form_Load.
CustomPresets::CustomPresets() : QWidget(nullptr) {
  setObjectName(QStringLiteral("CustomPresets"));
  setWindowTitle(QStringLiteral("Custom Presets"));
  setFixedSize(Ui::Px(kClientWidth), Ui::Px(kClientHeight));

  CUPLabel[0] = new Ui::Label(this, QStringLiteral("CUPLabel_0"),
                              QStringLiteral("Custom Presets are needed for using RVD with cars created with KDR Carvex"));
  QFont hint = CUPLabel[0]->font();
  hint.setPointSizeF(9.75);
  CUPLabel[0]->setFont(hint);
  CUPLabel[0]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  CUPLabel[0]->setWordWrap(true);
  Ui::Place(CUPLabel[0], 120, 120, kClientWidth - 240, 495);

  Frame_Add = new Ui::Frame(this, QStringLiteral("Frame_Add"), QStringLiteral("Add a new custom preset"));
  Ui::Place(Frame_Add, 120, kFrameTop, kFrameWidth, kFrameHeight);
  Frame_Edit = new Ui::Frame(this, QStringLiteral("Frame_Edit"), QStringLiteral("Edit exisiting custom preset"));
  Ui::Place(Frame_Edit, 4920, kFrameTop, kFrameWidth, kFrameHeight);
  // Add is built before Edit, which also decides the tab order: Add's controls, then Edit's, then
  // the two buttons at the bottom.
  buildFrame(Side::Add);
  buildFrame(Side::Edit);

  LoadUnitConv = makeButton(this, "LoadUnitConv", 120, 8640, 1935, "Unit Converter");
  CloseCustom = makeButton(this, "CloseCustom", kClientWidth - 120 - 1935, 8640, 1935, "Close");

  cdlCustomPreset.fileName = QStringLiteral("*.cup");
  connectHandlers();
}

CustomPresets::~CustomPresets() = default;

// Walks kRows once for one side, making for each row its caption, input and unit in that order and
// storing the pointers in the window's members. The table decides what appears; `side` selects
// which half of each entry is used.
void CustomPresets::buildFrame(Side side) {
  const bool add = side == Side::Add;
  const FrameParts& parts = add ? kAddFrame : kEditFrame;
  QWidget* frame = this->*parts.frame;
  Ui::TextBox** figureBoxes = add ? addBoxes_ : editBoxes_;
  auto named = [&](const char* stem) { return QLatin1String(parts.prefix) + QLatin1String(stem); };

  for (const RowEntry& r : kRows) {
    const Input input = add ? r.addInput : r.editInput;
    // Nothing shifts up for a skipped row, because each position comes from r.row and not from a
    // running count. That also lets the hidden boxes share row 18 with the preset count.
    if (input == Input::None) continue;
    const int top = rowTop(r.row);
    if (r.caption) {
      const int index = add ? r.addCaption : r.editCaption;
      auto* l = new Ui::Label(frame, Ui::IndexedName("CUPLabel", index), QString::fromUtf8(r.caption));
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Ui::Place(l, kCaptionLeft, top + 30, kCaptionWidth, 255);
      CUPLabel[index] = l;
    }
    if (input == Input::Boxes) {
      for (const BoxEntry& b : r.boxes) {
        if (!b.stem) break;
        auto* box = new Ui::TextBox(frame, named(b.stem));
        box->SetTypedLimit(b.typedLimit);
        Ui::Place(box, b.left, top, b.width, kBoxHeight);
        // A disabled box still gets its text from NewCar_Click and is still read on Add, so the
        // figure enters the preset though the user cannot type it. The same holds for the hidden
        // boxes.
        if (add && r.addDisabled) box->setEnabled(false);
        if (r.hidden) box->setVisible(false);
        this->*(add ? b.add : b.edit) = box;
        // The name box carries kFieldCount, one past the last figure, and must stay out of the
        // figure array; AddCar_Click reaches it through NewName.
        if (b.field != kFieldCount) figureBoxes[b.field] = box;
      }
    } else if (input == Input::List) {
      auto* list = new Ui::ComboBox(frame, named(r.listStem));
      Ui::Place(list, kInputLeft, top, kWideWidth, kBoxHeight);
      this->*(add ? r.addList : r.editList) = list;
    } else if (input == Input::Count) {
      PresetsUsed = new Ui::Label(frame, QStringLiteral("PresetsUsed"), QStringLiteral("0 / 10"));
      Ui::Place(PresetsUsed, kInputLeft, top + 30, kWideWidth, 255);
    }
    if (r.unit) {
      const int index = add ? r.addUnit : r.editUnit;
      const QString name = r.unit->underscore ? Ui::IndexedName(r.unit->base, index)
                                              : QLatin1String(r.unit->base) + QString::number(index);
      auto* l = new Ui::Label(frame, name, QString::fromUtf8(r.unit->text));
      Ui::Place(l, kUnitLeft, top + 30, kUnitWidth, 255);
      r.unit->array(*this)[index] = l;
    }
  }

  this->*parts.left.member = makeButton(frame, parts.left.name, 120, 7320, 2115, parts.left.caption);
  this->*parts.right.member = makeButton(frame, parts.right.name, kFrameWidth - 120 - 2115, 7320, 2115, parts.right.caption);

  Ui::ComboBox* gears = add ? NewGears : EditGears;
  for (const char* g : kGearItems) gears->AddItem(QLatin1String(g));
}

void CustomPresets::connectHandlers() {
  connect(NewCar, &Ui::ComboBox::Click, this, &CustomPresets::NewCar_Click);
  connect(AddCar, &QPushButton::clicked, this, &CustomPresets::AddCar_Click);
  connect(EditName, &Ui::ComboBox::Click, this, &CustomPresets::EditName_Click);
  connect(EditUpdate, &QPushButton::clicked, this, &CustomPresets::EditUpdate_Click);
  connect(CloseCustom, &QPushButton::clicked, this, &CustomPresets::CloseCustom_Click);
  connect(LoadUnitConv, &QPushButton::clicked, this, &CustomPresets::LoadUnitConv_Click);
  connect(CP_Save, &QPushButton::clicked, this, &CustomPresets::CP_Save_Click);
  connect(CP_Load, &QPushButton::clicked, this, &CustomPresets::CP_Load_Click);
}

// ---------------------------------------------------------------------------
void CustomPresets::Form_Load() {
  using namespace GlobalStuff;
  // Items are appended and the list is not cleared first, so a second call would show each name
  // twice. Presets added later are appended by AddCar_Click.
  for (const QString& car : CarNames) NewCar->AddItem(car);
  PresetsUsed->SetCaption(QString::number(NumCustom) + QStringLiteral(" / 10"));
  for (int slot = 0; slot < NumCustom && slot < kCustomSlots; ++slot) EditName->AddItem(CustomNames[slot]);
}

// Closing by the window frame does the same as the Close button: the window is only hidden, and
// ignoring the event keeps Qt from carrying out the close itself. The controls keep their contents
// while hidden.
void CustomPresets::closeEvent(QCloseEvent* event) {
  CloseCustom_Click();
  event->ignore();
}

void CustomPresets::CloseCustom_Click() { hide(); }

// The converter is modeless and has no owner: the editor stays usable beside it.
void CustomPresets::LoadUnitConv_Click() {
  ::UnitConv* converter = Forms::UnitConv();
  converter->show();
  converter->raise();
}

// Works in three steps: undo what an earlier car did to the tyre rows, copy the chosen car's
// figures into the boxes, then apply this car's tyre rule. The rule sets whether the tyre boxes
// show and can be changed, not what they hold.
void CustomPresets::NewCar_Click() {
  // A one-size car chosen before has changed this caption and hidden the rear row; without the
  // reset both would stay so for a car with two sizes.
  CUPLabel[13]->SetCaption(PresetTexts::LabelFrontWheelTyreSize);
  CUPLabel[15]->setVisible(true);
  for (Ui::TextBox* rear : {NewRTyreWidth, NewRTyreProfile, NewRWheelSize}) rear->setVisible(true);

  const QString base = NewCar->Text();
  // While LoadingPreset is set, the texts in the boxes are left alone, so that picking the base
  // car does not replace them with its own figures; the tyre rows still follow the car.
  if (!File_IO::LoadingPreset) {
    int row = 0;  // none matching: the first car
    for (int r = 0; r < GlobalStuff::kBuiltInCars; ++r) {
      if (GlobalStuff::CarNames[r] == base) {
        row = r;
        break;
      }
    }
    const ShownFigures shown = AddFrameFigures(toRecord(GlobalStuff::CarData[row]));
    for (Field f : {P_Power, P_PowerRPM, P_Torque, P_TorqueRPM, P_IdleRPM}) addBoxes_[f]->SetText(qtext(shown.boxes[f]));
    showDrivetrain(NewDrivetrain, shown.drivetrainCode);
    NewGears->SetText(qtext(shown.gears));
    // P_Efficiency and P_FrontalArea go to hidden boxes. Leaving them out would give a new preset
    // the values of the car chosen before, or none.
    for (Field f : {P_Mass, P_WeightDist, P_Cd, P_FTW, P_FTP, P_FWS, P_FTrack, P_RTW, P_RTP, P_RWS, P_RTrack,
                    P_Wheelbase, P_UnsprungMass, P_Efficiency, P_FrontalArea})
      addBoxes_[f]->SetText(qtext(shown.boxes[f]));
  }

  const TyreRows rule = TyreRowRule(base.toStdString());
  if (rule == TyreRows::OneSize) {
    CUPLabel[13]->SetCaption(PresetTexts::LabelWheelTyreSize);
    CUPLabel[15]->setVisible(false);
    for (Ui::TextBox* rear : {NewRTyreWidth, NewRTyreProfile, NewRWheelSize}) rear->setVisible(false);
    // An earlier car with fixed sizes may have disabled these. The rear boxes need no such call:
    // they are hidden, and with one tyre size the front figures serve both axles.
    for (Ui::TextBox* front : {NewFTyreWidth, NewFTyreProfile, NewFWheelSize}) front->setEnabled(true);
  } else {
    const bool editable = rule == TyreRows::Editable;
    // The six boxes are set either way each time, so the state left by the car before does not
    // carry over. Disabled boxes still show and deliver their sizes.
    for (Ui::TextBox* tyre :
         {NewFTyreWidth, NewFTyreProfile, NewFWheelSize, NewRTyreWidth, NewRTyreProfile, NewRWheelSize})
      tyre->setEnabled(editable);
  }
}

// Takes the name and base car, reads the boxes, runs the checks, and stores the preset only if all
// pass; a failure shows one message and leaves the tables and lists as they were.
void CustomPresets::AddCar_Click() {
  using namespace GlobalStuff;
  const QString name = NewName->Text();
  const QString base = NewCar->Text();
  const DrivetrainTexts drivetrains;
  const PresetInput in =
      ReadAddFrame(readTexts(addBoxes_, NewDrivetrain, NewGears), drivetrains.names(), base.toStdString());

  AddRequest request;
  request.name = name.toStdString();
  for (const QString& car : CarNames) request.usedNames.push_back(car.toStdString());
  for (int slot = 0; slot < NumCustom && slot < kCustomSlots; ++slot)
    request.usedNames.push_back(CustomNames[slot].toStdString());
  request.numCustom = NumCustom;
  request.baseCar = base.toStdString();
  // Nothing below tests the slot against the table size: the write relies on the PresetLimit check
  // to stop an Add when the table is full.
  if (const Check failed = FirstFailedAddCheck(request, in); failed != Check::None) {
    Ui::MsgBox(checkMessage(failed));
    return;
  }

  int row = 0;
  for (int r = 0; r < kBuiltInCars; ++r) {
    if (CarNames[r] == base) {
      row = r;
      break;
    }
  }
  const CarTable::CarPreset preset = NewPreset(in, toRecord(CarData[row]));
  // NumCustom is both the count and the first free slot: with three presets in slots 0 to 2, the
  // new one goes into slot 3. It is raised only after the slot is filled.
  const int slot = NumCustom;
  for (int f = 0; f < kCarFields; ++f) CustomData[slot][f] = preset[f];
  CustomNames[slot] = name;

  // The new name joins the main window's car list and the Edit frame's list, which keeps both in
  // step with the arrays without reloading them.
  Forms::RVD()->Select_Car->AddItem(name);
  ++NumCustom;
  PresetsUsed->SetCaption(QString::number(NumCustom) + QStringLiteral(" / 10"));
  EditName->AddItem(name);
  Ui::MsgBox(PresetTexts::MsgPresetAdded + QLatin1Char(' ') + name);
}

// Finds the preset by the name shown in the Edit list, not by list position. The first match wins,
// and a text that matches no preset in use gives slot 0.
int CustomPresets::editSlot() const {
  const QString name = EditName->Text();
  for (int slot = 0; slot < GlobalStuff::NumCustom && slot < GlobalStuff::kCustomSlots; ++slot)
    if (GlobalStuff::CustomNames[slot] == name) return slot;
  return 0;
}

void CustomPresets::EditName_Click() { EditName_Change(); }

void CustomPresets::EditName_Change() {
  const ShownFigures shown = EditFrameFigures(toRecord(GlobalStuff::CustomData[editSlot()]));
  for (Field f : {P_Power, P_PowerRPM, P_Torque, P_TorqueRPM, P_IdleRPM}) editBoxes_[f]->SetText(qtext(shown.boxes[f]));
  showDrivetrain(EditDrivetrain, shown.drivetrainCode);
  EditGears->SetText(qtext(shown.gears));  // a stored count the list lacks changes nothing
  // Efficiency and frontal area are absent because the Edit frame has no boxes for them; adding
  // them to this loop would use pointers that buildFrame does not set.
  for (Field f : {P_Mass, P_WeightDist, P_Cd, P_FTW, P_FTP, P_FWS, P_FTrack, P_RTW, P_RTP, P_RWS, P_RTrack,
                  P_Wheelbase, P_UnsprungMass})
    editBoxes_[f]->SetText(qtext(shown.boxes[f]));
}

void CustomPresets::EditUpdate_Click() {
  const DrivetrainTexts drivetrains;
  const PresetInput in = ReadEditFrame(readTexts(editBoxes_, EditDrivetrain, EditGears), drivetrains.names());
  if (const Check failed = FirstFailedUpdateCheck(in); failed != Check::None) {
    Ui::MsgBox(checkMessage(failed));
    return;
  }
  // The stored record is the starting point, so fields that UpdatePreset leaves alone, such as
  // efficiency, reverse ratio and frontal area, survive the write-back of all fields.
  CarTable::CarPreset record = toRecord(GlobalStuff::CustomData[editSlot()]);
  UpdatePreset(in, record);
  float* slot = GlobalStuff::CustomData[editSlot()];
  for (int f = 0; f < GlobalStuff::kCarFields; ++f) slot[f] = record[f];
  Ui::MsgBox(PresetTexts::MsgPresetUpdated + QLatin1Char(' ') + EditName->Text());
}

void CustomPresets::CP_Save_Click() {
  cdlCustomPreset.save = true;
  cdlCustomPreset.title = File_IO::TitleSavePreset;
  cdlCustomPreset.filter = QStringLiteral("RVD Custom Preset File (*.cup)");
  // The pattern goes in as the starting name and serves as the sign that nothing was chosen: if
  // the dialog returns it unchanged, no file is written.
  cdlCustomPreset.fileName = QStringLiteral("*.cup");
  cdlCustomPreset.defaultExt = QStringLiteral("cup");
  cdlCustomPreset.fileName = Ui::ShowFileDialog(cdlCustomPreset);
  if (cdlCustomPreset.fileName == QStringLiteral("*.cup")) return;
  File_IO::SaveCustomPreset();
}

// Mirrors the save handler. Both share cdlCustomPreset, so the direction and title are set again
// each time; otherwise those of the last dialog would apply.
void CustomPresets::CP_Load_Click() {
  cdlCustomPreset.save = false;
  cdlCustomPreset.title = File_IO::TitleLoadPreset;
  cdlCustomPreset.filter = QStringLiteral("RVD Custom Preset File (*.cup)");
  // Without this reset a file name from an earlier dialog would go in, and getting that same name
  // back would pass the test below.
  cdlCustomPreset.fileName = QStringLiteral("*.cup");
  cdlCustomPreset.fileName = Ui::ShowFileDialog(cdlCustomPreset);
  if (cdlCustomPreset.fileName == QStringLiteral("*.cup")) return;
  File_IO::LoadCustomPreset();
}
