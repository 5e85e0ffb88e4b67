#include "app/custom_presets.h"

#include <algorithm>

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
constexpr int kFrameWidth = 4575, kFrameHeight = 7815, kFrameTop = 720;
constexpr int kRowTop = 360, kRowStep = 360;
// Captions wide enough for "Engine Speed at Peak Torque:", lists for "Valto
// Coupe Boost" in the program's font.
constexpr int kCaptionLeft = 30, kCaptionWidth = 2490;
constexpr int kInputLeft = 2565;
constexpr int kUnitLeft = 3465, kUnitWidth = 1050;
constexpr int kBoxHeight = 315;
constexpr int kNumberWidth = 840;
constexpr int kWideWidth = 1920;

const char* const kGearItems[] = {"2", "3", "4", "5", "6"};

QString indexed(const char* base, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index); }
QString qtext(const std::string& s) { return QString::fromStdString(s); }

int rowTop(int row) { return kRowTop + row * kRowStep; }

QPushButton* makeButton(QWidget* parent, const char* objName, int left, int top, int width, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QLatin1String(objName));
  b->setAutoDefault(false);
  Ui::Place(b, left, top, width, 375);
  return b;
}

// One frame's controls by row: caption, inputs and unit label.
struct FrameBuilder {
  QWidget* frame;
  Ui::Label** captions;

  Ui::Label* caption(int index, int row, const char* text) {
    auto* l = new Ui::Label(frame, indexed("CUPLabel", index), QString::fromUtf8(text));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Ui::Place(l, kCaptionLeft, rowTop(row) + 30, kCaptionWidth, 255);
    captions[index] = l;
    return l;
  }
  Ui::TextBox* box(const char* name, int row, int typedLimit, int left = kInputLeft, int width = kNumberWidth) {
    auto* b = new Ui::TextBox(frame, QLatin1String(name));
    b->SetTypedLimit(typedLimit);
    Ui::Place(b, left, rowTop(row), width, kBoxHeight);
    return b;
  }
  Ui::ComboBox* list(const char* name, int row) {
    auto* c = new Ui::ComboBox(frame, QLatin1String(name));
    Ui::Place(c, kInputLeft, rowTop(row), kWideWidth, kBoxHeight);
    return c;
  }
  Ui::Label* unit(const QString& name, int row, const char* text) {
    auto* l = new Ui::Label(frame, name, QString::fromUtf8(text));
    Ui::Place(l, kUnitLeft, rowTop(row) + 30, kUnitWidth, 255);
    return l;
  }
  // Width, profile and rim side by side.
  void tyre(const char* w, const char* p, const char* r, int row, Ui::TextBox*& width, Ui::TextBox*& profile,
            Ui::TextBox*& rim) {
    width = box(w, row, 4, kInputLeft, 600);
    profile = box(p, row, 3, kInputLeft + 690, 540);
    rim = box(r, row, 2, kInputLeft + 1320, 450);
  }
};

FrameTexts readTexts(Ui::TextBox* const* boxes, const Ui::ComboBox* drivetrain, const Ui::ComboBox* gears) {
  FrameTexts t;
  t.drivetrain = drivetrain->Text().toStdString();
  t.gears = gears->Text().toStdString();
  for (int f = 0; f < kFieldCount; ++f)
    if (boxes[f]) t.boxes[static_cast<size_t>(f)] = boxes[f]->Text().toStdString();
  return t;
}

struct DrivetrainTexts {
  std::string fwd = InfoStuff::TextFWD.toStdString();
  std::string rwd = InfoStuff::TextRWD.toStdString();
  std::string awd = InfoStuff::TextAWD.toStdString();
  DrivetrainNames names() const { return {fwd, rwd, awd}; }
};

void showDrivetrain(Ui::ComboBox* list, int code) {
  if (code == 0) list->SetText(InfoStuff::TextFWD);
  if (code == 1) list->SetText(InfoStuff::TextRWD);
  if (code == 2) list->SetText(InfoStuff::TextAWD);
}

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
  }
  return none;
}

CarTable::CarPreset toRecord(const float* values) {
  CarTable::CarPreset r{};
  for (int f = 0; f < CarTable::kCarFields; ++f) r[f] = values[f];
  return r;
}

}  // namespace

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
  buildAddFrame();
  buildEditFrame();

  LoadUnitConv = makeButton(this, "LoadUnitConv", 120, 8640, 1935, "Unit Converter");
  CloseCustom = makeButton(this, "CloseCustom", kClientWidth - 120 - 1935, 8640, 1935, "Close");

  cdlCustomPreset.fileName = QStringLiteral("*.cup");
  connectHandlers();
}

CustomPresets::~CustomPresets() = default;

void CustomPresets::buildAddFrame() {
  FrameBuilder b{Frame_Add, CUPLabel};
  b.caption(1, 0, "Tweak Name:");
  NewName = b.box("NewName", 0, 32, kInputLeft, kWideWidth);
  b.caption(2, 1, "Based on Car:");
  NewCar = b.list("NewCar", 1);
  b.caption(3, 2, "Peak Power:");
  NewPower = b.box("NewPower", 2, 5);
  Label_kW[1] = b.unit(QStringLiteral("Label_kW_1"), 2, "kW");
  b.caption(4, 3, "Engine Speed at Peak Power:");
  NewPowerRPM = b.box("NewPowerRPM", 3, 5);
  Label_rpm[1] = b.unit(QStringLiteral("Label_rpm1"), 3, "rpm");
  b.caption(5, 4, "Peak Torque:");
  NewTorque = b.box("NewTorque", 4, 5);
  Label_Nm[1] = b.unit(QStringLiteral("Label_Nm_1"), 4, "Nm");
  b.caption(6, 5, "Engine Speed at Peak Torque:");
  NewTorqueRPM = b.box("NewTorqueRPM", 5, 5);
  Label_rpm[2] = b.unit(QStringLiteral("Label_rpm2"), 5, "rpm");
  b.caption(35, 6, "Engine Speed at Idle:");
  NewIdleRPM = b.box("NewIdleRPM", 6, 5);
  Label_rpm[3] = b.unit(QStringLiteral("Label_rpm3"), 6, "rpm");
  b.caption(7, 7, "Drivetrain:");
  NewDrivetrain = b.list("NewDrivetrain", 7);
  b.caption(8, 8, "Number of Gears:");
  NewGears = b.list("NewGears", 8);
  b.caption(9, 9, "Vehicle Mass:");
  NewMass = b.box("NewMass", 9, 6);
  Label_kg[1] = b.unit(QStringLiteral("Label_kg_1"), 9, "kg");
  b.caption(10, 10, "Unsprung Mass:");
  NewUnsprungMass = b.box("NewUnsprungMass", 10, 3);
  NewUnsprungMass->setEnabled(false);
  Label_kg[2] = b.unit(QStringLiteral("Label_kg_2"), 10, "kg");
  b.caption(11, 11, "Weight Distribution:");
  NewDist = b.box("NewDist", 11, 4);
  Label_Perc[1] = b.unit(QStringLiteral("Label_Perc1"), 11, "% (front)");
  b.caption(12, 12, "Cd:");
  NewCx = b.box("NewCx", 12, 5);
  b.caption(13, 13, "Front Wheel/Tyre Size:");
  b.tyre("NewFTyreWidth", "NewFTyreProfile", "NewFWheelSize", 13, NewFTyreWidth, NewFTyreProfile, NewFWheelSize);
  b.caption(14, 14, "Front Track:");
  NewFTrack = b.box("NewFTrack", 14, 5);
  NewFTrack->setEnabled(false);
  Label_m[1] = b.unit(QStringLiteral("Label_m_1"), 14, "m");
  b.caption(15, 15, "Rear Wheel/Tyre Size:");
  b.tyre("NewRTyreWidth", "NewRTyreProfile", "NewRWheelSize", 15, NewRTyreWidth, NewRTyreProfile, NewRWheelSize);
  b.caption(16, 16, "Rear Track:");
  NewRTrack = b.box("NewRTrack", 16, 5);
  NewRTrack->setEnabled(false);
  Label_m[2] = b.unit(QStringLiteral("Label_m_2"), 16, "m");
  b.caption(17, 17, "Wheelbase:");
  NewWheelbase = b.box("NewWheelbase", 17, 6);
  Label_m[3] = b.unit(QStringLiteral("Label_m_3"), 17, "m");
  b.caption(18, 18, "Custom Presets used:");
  PresetsUsed = new Ui::Label(Frame_Add, QStringLiteral("PresetsUsed"), QStringLiteral("0 / 10"));
  Ui::Place(PresetsUsed, kInputLeft, rowTop(18) + 30, kWideWidth, 255);

  // Carry the base car's efficiency and frontal area into the preset.
  NewDrivetrainEff = b.box("NewDrivetrainEff", 18, 5);
  NewDrivetrainEff->setVisible(false);
  NewFrontalArea = b.box("NewFrontalArea", 18, 5);
  NewFrontalArea->setVisible(false);

  CP_Load = makeButton(Frame_Add, "CP_Load", 120, 7320, 2115, "Load from file");
  AddCar = makeButton(Frame_Add, "AddCar", kFrameWidth - 120 - 2115, 7320, 2115, "Add Car");

  for (const char* g : kGearItems) NewGears->AddItem(QLatin1String(g));

  Ui::TextBox* const boxes[kFieldCount] = {
      NewPower,      NewPowerRPM,     NewTorque,       NewTorqueRPM,  NewIdleRPM,      NewMass,      NewUnsprungMass,
      NewDist,       NewCx,           NewFTyreWidth,   NewFTyreProfile, NewFWheelSize, NewRTyreWidth, NewRTyreProfile,
      NewRWheelSize, NewFTrack,       NewRTrack,       NewWheelbase,  NewDrivetrainEff, NewFrontalArea};
  std::copy(std::begin(boxes), std::end(boxes), addBoxes_);
}

void CustomPresets::buildEditFrame() {
  FrameBuilder b{Frame_Edit, CUPLabel};
  b.caption(19, 0, "Tweak Name:");
  EditName = b.list("EditName", 0);
  b.caption(20, 2, "Peak Power:");
  EditPower = b.box("EditPower", 2, 5);
  Label_kW[2] = b.unit(QStringLiteral("Label_kW_2"), 2, "kW");
  b.caption(21, 3, "Engine Speed at Peak Power:");
  EditPowerRPM = b.box("EditPowerRPM", 3, 5);
  Label_rpm[4] = b.unit(QStringLiteral("Label_rpm4"), 3, "rpm");
  b.caption(22, 4, "Peak Torque:");
  EditTorque = b.box("EditTorque", 4, 5);
  Label_Nm[2] = b.unit(QStringLiteral("Label_Nm_2"), 4, "Nm");
  b.caption(23, 5, "Engine Speed at Peak Torque:");
  EditTorqueRPM = b.box("EditTorqueRPM", 5, 5);
  Label_rpm[5] = b.unit(QStringLiteral("Label_rpm5"), 5, "rpm");
  b.caption(36, 6, "Engine Speed at Idle:");
  EditIdleRPM = b.box("EditIdleRPM", 6, 5);
  Label_rpm[6] = b.unit(QStringLiteral("Label_rpm6"), 6, "rpm");
  b.caption(24, 7, "Drivetrain:");
  EditDrivetrain = b.list("EditDrivetrain", 7);
  b.caption(25, 8, "Number of Gears:");
  EditGears = b.list("EditGears", 8);
  b.caption(26, 9, "Vehicle Mass:");
  EditMass = b.box("EditMass", 9, 6);
  Label_kg[3] = b.unit(QStringLiteral("Label_kg_3"), 9, "kg");
  b.caption(27, 10, "Unsprung Mass:");
  EditUnsprungMass = b.box("EditUnsprungMass", 10, 3);
  Label_kg[4] = b.unit(QStringLiteral("Label_kg_4"), 10, "kg");
  b.caption(28, 11, "Weight Distribution:");
  EditDist = b.box("EditDist", 11, 4);
  Label_Perc[2] = b.unit(QStringLiteral("Label_Perc2"), 11, "% (front)");
  b.caption(29, 12, "Cd:");
  EditCx = b.box("EditCx", 12, 5);
  b.caption(30, 13, "Front Wheel/Tyre Size:");
  b.tyre("EditFTyreWidth", "EditFTyreProfile", "EditFWheelSize", 13, EditFTyreWidth, EditFTyreProfile, EditFWheelSize);
  b.caption(31, 14, "Front Track:");
  EditFTrack = b.box("EditFTrack", 14, 5);
  Label_m[4] = b.unit(QStringLiteral("Label_m_4"), 14, "m");
  b.caption(32, 15, "Rear Wheel/Tyre Size:");
  b.tyre("EditRTyreWidth", "EditRTyreProfile", "EditRWheelSize", 15, EditRTyreWidth, EditRTyreProfile, EditRWheelSize);
  b.caption(33, 16, "Rear Track:");
  EditRTrack = b.box("EditRTrack", 16, 5);
  Label_m[5] = b.unit(QStringLiteral("Label_m_5"), 16, "m");
  b.caption(34, 17, "Wheelbase:");
  EditWheelbase = b.box("EditWheelbase", 17, 6);
  Label_m[6] = b.unit(QStringLiteral("Label_m_6"), 17, "m");

  CP_Save = makeButton(Frame_Edit, "CP_Save", 120, 7320, 2115, "Save to file");
  EditUpdate = makeButton(Frame_Edit, "EditUpdate", kFrameWidth - 120 - 2115, 7320, 2115, "Update");

  for (const char* g : kGearItems) EditGears->AddItem(QLatin1String(g));

  Ui::TextBox* const boxes[kFieldCount] = {
      EditPower,      EditPowerRPM, EditTorque,     EditTorqueRPM,  EditIdleRPM,      EditMass,       EditUnsprungMass,
      EditDist,       EditCx,       EditFTyreWidth, EditFTyreProfile, EditFWheelSize, EditRTyreWidth, EditRTyreProfile,
      EditRWheelSize, EditFTrack,   EditRTrack,     EditWheelbase,  nullptr,          nullptr};
  std::copy(std::begin(boxes), std::end(boxes), editBoxes_);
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
  for (const QString& car : CarNames) NewCar->AddItem(car);
  PresetsUsed->SetCaption(QString::number(NumCustom) + QStringLiteral(" / 10"));
  for (int slot = 0; slot < NumCustom && slot < kCustomSlots; ++slot) EditName->AddItem(CustomNames[slot]);
}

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

void CustomPresets::NewCar_Click() {
  CUPLabel[13]->SetCaption(PresetTexts::LabelFrontWheelTyreSize);
  CUPLabel[15]->setVisible(true);
  for (Ui::TextBox* rear : {NewRTyreWidth, NewRTyreProfile, NewRWheelSize}) rear->setVisible(true);

  const QString base = NewCar->Text();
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
    for (Field f : {P_Mass, P_WeightDist, P_Cd, P_FTW, P_FTP, P_FWS, P_FTrack, P_RTW, P_RTP, P_RWS, P_RTrack,
                    P_Wheelbase, P_UnsprungMass, P_Efficiency, P_FrontalArea})
      addBoxes_[f]->SetText(qtext(shown.boxes[f]));
  }

  const TyreRows rule = TyreRowRule(base.toStdString());
  if (rule == TyreRows::OneSize) {
    CUPLabel[13]->SetCaption(PresetTexts::LabelWheelTyreSize);
    CUPLabel[15]->setVisible(false);
    for (Ui::TextBox* rear : {NewRTyreWidth, NewRTyreProfile, NewRWheelSize}) rear->setVisible(false);
    for (Ui::TextBox* front : {NewFTyreWidth, NewFTyreProfile, NewFWheelSize}) front->setEnabled(true);
  } else {
    const bool editable = rule == TyreRows::Editable;
    for (Ui::TextBox* tyre :
         {NewFTyreWidth, NewFTyreProfile, NewFWheelSize, NewRTyreWidth, NewRTyreProfile, NewRWheelSize})
      tyre->setEnabled(editable);
  }
}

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
  const int slot = NumCustom;
  for (int f = 0; f < kCarFields; ++f) CustomData[slot][f] = preset[f];
  CustomNames[slot] = name;

  Forms::RVD()->Select_Car->AddItem(name);
  ++NumCustom;
  PresetsUsed->SetCaption(QString::number(NumCustom) + QStringLiteral(" / 10"));
  EditName->AddItem(name);
  Ui::MsgBox(PresetTexts::MsgPresetAdded + QLatin1Char(' ') + name);
}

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
  cdlCustomPreset.fileName = QStringLiteral("*.cup");
  cdlCustomPreset.defaultExt = QStringLiteral("cup");
  cdlCustomPreset.fileName = Ui::ShowFileDialog(cdlCustomPreset);
  if (cdlCustomPreset.fileName == QStringLiteral("*.cup")) return;
  File_IO::SaveCustomPreset();
}

void CustomPresets::CP_Load_Click() {
  cdlCustomPreset.save = false;
  cdlCustomPreset.title = File_IO::TitleLoadPreset;
  cdlCustomPreset.filter = QStringLiteral("RVD Custom Preset File (*.cup)");
  cdlCustomPreset.fileName = QStringLiteral("*.cup");
  cdlCustomPreset.fileName = Ui::ShowFileDialog(cdlCustomPreset);
  if (cdlCustomPreset.fileName == QStringLiteral("*.cup")) return;
  File_IO::LoadCustomPreset();
}
