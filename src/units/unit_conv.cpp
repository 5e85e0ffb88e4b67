/*
 * Builds the converter window and turns each edit or unit choice into a new result. Controls are
 * created in the constructor and connected last; from then on a changed box or a picked unit runs
 * the conversion of its row, which reads the texts, keeps the parsed number in a member and hands
 * the raw text to UnitConvCalc. The four unit rows share writeResult and stay silent when no text
 * comes back, while the tyre row reads three boxes together and reports failure in a message box.
 * In both cases the old result stays on screen.
 */
#include "units/unit_conv.h"

#include <QCloseEvent>
#include <QFont>

#include <optional>
#include <string>
#include <string_view>

#include "ui/dialogs.h"
#include "ui/geometry.h"
#include "units/calc/number_text.h"
#include "units/calc/unit_converter.h"

namespace {

// Twips. Each row of "Convert Units" is caption, input, unit list and result;
// the result column holds the widest result of any input the five-character
// boxes take, exponent forms included ("is -1.81436948152151E+100 kg"), and
// the window is as wide as that takes.
constexpr int kResultLeft = 2940, kResultWidth = 2100;
// With the values above, the frame is 2940 + 2100 + 75 = 5115 twips wide and the client area 5115
// + 240 = 5355, which leaves 120 on either side of the frames. Widening the result column
// therefore widens the window with it.
constexpr int kFrameLeft = 120, kFrameWidth = kResultLeft + kResultWidth + 75;
constexpr int kClientWidth = kFrameWidth + 240;
// The vertical figures are fixed numbers and have to be moved together: the first frame ends at
// 480 + 1755 = 2235, the second starts at 2310 and ends at 3345, and Close takes 3390 to 3765 of
// the 3855 available.
constexpr int kClientHeight = 3855;
constexpr int kUnitsFrameTop = 480, kUnitsFrameHeight = 1755;
constexpr int kTyreFrameTop = 2310, kTyreFrameHeight = 1035;
constexpr int kLabelHeight = 255;
constexpr int kBoxHeight = 285;
constexpr int kListHeight = 315;
constexpr int kUnitsTypedLimit = 5;
constexpr int kTyreTypedLimit = 4;

QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string stdText(const QString& s) { return s.toStdString(); }

Ui::Label* makeLabel(QWidget* parent, const char* objName, int left, int top, int width, std::string_view caption) {
  auto* l = new Ui::Label(parent, QLatin1String(objName), qtext(caption));
  Ui::Place(l, left, top, width, kLabelHeight);
  return l;
}

Ui::TextBox* makeBox(QWidget* parent, const char* objName, int left, int top, int width, int typedLimit,
                     const char* text = "") {
  auto* b = new Ui::TextBox(parent, QLatin1String(objName), QLatin1String(text));
  b->SetTypedLimit(typedLimit);
  Ui::Place(b, left, top, width, kBoxHeight);
  return b;
}

template <std::size_t N>
Ui::ComboBox* makeList(QWidget* parent, const char* objName, int left, int top, int width,
                       const std::array<std::string_view, N>& items) {
  auto* list = new Ui::ComboBox(parent, QLatin1String(objName));
  for (std::string_view item : items) list->AddItem(qtext(item));
  Ui::Place(list, left, top, width, kListHeight);
  return list;
}

// A result label takes the converted text; nothing happens without a unit.
void writeResult(Ui::Label* output, const std::optional<std::string>& text) {
  // An empty optional leaves the label as it is, so it goes on showing the previous result or its
  // first caption.
  if (text) output->SetCaption(qtext(*text));
}

}  // namespace

UnitConv::UnitConv() : QWidget(nullptr) {
  setObjectName(QStringLiteral("UnitConv"));
  setWindowTitle(QStringLiteral("Quick Unit Converter"));
  setFixedSize(Ui::Px(kClientWidth), Ui::Px(kClientHeight));

  UC_Title = makeLabel(this, "UC_Title", 120, 60, kFrameWidth, "Quickly convert units...");
  QFont titleFont(QStringLiteral("Arial"));
  titleFont.setPointSizeF(11.25);
  UC_Title->setFont(titleFont);
  // Places the title a second time, since makeLabel gave it the common height of 255 twips and the
  // larger font gets 375.
  Ui::Place(UC_Title, 120, 60, kFrameWidth, 375);

  buildUnitsFrame();
  buildTyreFrame();

  CloseConv = new QPushButton(QStringLiteral("Close"), this);
  CloseConv->setObjectName(QStringLiteral("CloseConv"));
  CloseConv->setAutoDefault(false);
  Ui::Place(CloseConv, kFrameLeft + kFrameWidth - 1455, 3390, 1455, 375);

  // Has to follow the building steps, because connect needs the control pointers they set. The
  // texts and list items put in before this point reach no handler of this window.
  connectHandlers();
}

UnitConv::~UnitConv() = default;

void UnitConv::buildUnitsFrame() {
  using namespace UnitConvCalc;
  auto* frame = new Ui::Frame(this, QStringLiteral("ConvertFrame_0"), QStringLiteral("Convert Units"));
  Ui::Place(frame, kFrameLeft, kUnitsFrameTop, kFrameWidth, kUnitsFrameHeight);
  ConvertFrame[0] = frame;

  constexpr int captionLeft = 120, captionWidth = 705;
  constexpr int boxLeft = 870, boxWidth = 570;
  constexpr int listLeft = 1485, listWidth = 1410;
  constexpr int resultLeft = kResultLeft, resultWidth = kResultWidth;
  // Rows are 360 twips apart. Within a row the 315-high list sets the line and the shorter
  // controls are centred on it: boxes start (315 - 285) / 2 = 15 further down and labels (315 -
  // 255) / 2 = 30.
  const int rowTop[4] = {300, 660, 1020, 1380};

  Label_Distance = makeLabel(frame, "Label_Distance", captionLeft, rowTop[0] + 30, captionWidth, "Distance:");
  DistanceInput = makeBox(frame, "DistanceInput", boxLeft, rowTop[0] + 15, boxWidth, kUnitsTypedLimit);
  Select_DistanceUnits = makeList(frame, "Select_DistanceUnits", listLeft, rowTop[0], listWidth, kDistanceUnits);
  // This caption stands until the row's first conversion, as Form_Load converts just the tyre
  // size. The other three rows start the same way.
  DistanceOutput = makeLabel(frame, "DistanceOutput", resultLeft, rowTop[0] + 30, resultWidth, kDistanceFirstCaption);

  Label_Mass = makeLabel(frame, "Label_Mass", captionLeft, rowTop[1] + 30, captionWidth, "Mass:");
  MassInput = makeBox(frame, "MassInput", boxLeft, rowTop[1] + 15, boxWidth, kUnitsTypedLimit);
  Select_MassUnits = makeList(frame, "Select_MassUnits", listLeft, rowTop[1], listWidth, kMassUnits);
  MassOutput = makeLabel(frame, "MassOutput", resultLeft, rowTop[1] + 30, resultWidth, kMassFirstCaption);

  Label_Power = makeLabel(frame, "Label_Power", captionLeft, rowTop[2] + 30, captionWidth, "Power:");
  PowerInput = makeBox(frame, "PowerInput", boxLeft, rowTop[2] + 15, boxWidth, kUnitsTypedLimit);
  Select_PowerUnits = makeList(frame, "Select_PowerUnits", listLeft, rowTop[2], listWidth, kPowerUnits);
  PowerOutput = makeLabel(frame, "PowerOutput", resultLeft, rowTop[2] + 30, resultWidth, kPowerFirstCaption);

  Label_Torque = makeLabel(frame, "Label_Torque", captionLeft, rowTop[3] + 30, captionWidth, "Torque:");
  TorqueInput = makeBox(frame, "TorqueInput", boxLeft, rowTop[3] + 15, boxWidth, kUnitsTypedLimit);
  Select_TorqueUnits = makeList(frame, "Select_TorqueUnits", listLeft, rowTop[3], listWidth, kTorqueUnits);
  TorqueOutput = makeLabel(frame, "TorqueOutput", resultLeft, rowTop[3] + 30, resultWidth, kTorqueFirstCaption);
}

void UnitConv::buildTyreFrame() {
  auto* frame = new Ui::Frame(this, QStringLiteral("ConvertFrame_1"), QStringLiteral("Convert Metric Tyre Sizes"));
  Ui::Place(frame, kFrameLeft, kTyreFrameTop, kFrameWidth, kTyreFrameHeight);
  ConvertFrame[1] = frame;

  constexpr int top = 300;
  constexpr int boxWidth = 600, gapWidth = 240;
  constexpr int rowWidth = 3 * boxWidth + 2 * gapWidth;
  // Centres the three boxes and two separators: the row is 3 x 600 + 2 x 240 = 2280 wide, and
  // (5115 - 2280) / 2 gives 1417 after integer division.
  constexpr int left = (kFrameWidth - rowWidth) / 2;

  TyreWidthInput = makeBox(frame, "TyreWidthInput", left, top, boxWidth, kTyreTypedLimit, "205");
  TyreWidthInput->setToolTip(QStringLiteral("Input the tyre width in mm"));
  InputSlash = makeLabel(frame, "InputSlash", left + boxWidth, top + 15, gapWidth, "/");
  InputSlash->setAlignment(Qt::AlignCenter);
  TyreHeightInput = makeBox(frame, "TyreHeightInput", left + boxWidth + gapWidth, top, boxWidth, kTyreTypedLimit, "585");
  TyreHeightInput->setToolTip(QStringLiteral("Input the tyre height in mm"));
  InputR = makeLabel(frame, "InputR", left + 2 * boxWidth + gapWidth, top + 15, gapWidth, "R");
  InputR->setAlignment(Qt::AlignCenter);
  RimSizeInput = makeBox(frame, "RimSizeInput", left + 2 * (boxWidth + gapWidth), top, boxWidth, kTyreTypedLimit, "380");
  RimSizeInput->setToolTip(QStringLiteral("Input the rim height in mm"));

  // Stays empty until a conversion succeeds; a failed one does not write here.
  TyreOutput = makeLabel(frame, "TyreOutput", 120, top + 390, kFrameWidth - 240, "");
  TyreOutput->setAlignment(Qt::AlignCenter);
}

void UnitConv::connectHandlers() {
  connect(DistanceInput, &Ui::TextBox::Change, this, &UnitConv::DistanceInput_Change);
  connect(Select_DistanceUnits, &Ui::ComboBox::Click, this, &UnitConv::Select_DistanceUnits_Click);
  connect(MassInput, &Ui::TextBox::Change, this, &UnitConv::MassInput_Change);
  connect(Select_MassUnits, &Ui::ComboBox::Click, this, &UnitConv::Select_MassUnits_Click);
  connect(PowerInput, &Ui::TextBox::Change, this, &UnitConv::PowerInput_Change);
  connect(Select_PowerUnits, &Ui::ComboBox::Click, this, &UnitConv::Select_PowerUnits_Click);
  connect(TorqueInput, &Ui::TextBox::Change, this, &UnitConv::TorqueInput_Change);
  connect(Select_TorqueUnits, &Ui::ComboBox::Click, this, &UnitConv::Select_TorqueUnits_Click);
  connect(TyreWidthInput, &Ui::TextBox::Change, this, &UnitConv::TyreWidthInput_Change);
  connect(TyreHeightInput, &Ui::TextBox::Change, this, &UnitConv::TyreHeightInput_Change);
  connect(RimSizeInput, &Ui::TextBox::Change, this, &UnitConv::RimSizeInput_Change);
  connect(CloseConv, &QPushButton::clicked, this, &UnitConv::CloseConv_Click);
}

// Opens where the window system puts it: nothing here moves the window.
void UnitConv::Form_Load() { ConvertTyreSize(); }

void UnitConv::closeEvent(QCloseEvent* event) {
  // Hides the window itself and then ignores the event, so Qt does not go on to carry out its own
  // close.
  CloseConv_Click();
  event->ignore();
}

// ---------------------------------------------------------------------------
void UnitConv::ConvertDistance() {
  const std::string input = stdText(DistanceInput->Text());
  // Stored before the conversion and whatever its outcome, so DistanceIn can hold a new number
  // while the label still shows the earlier result. The conversion gets the text, not this number.
  // ConvertMass and ConvertPower work alike.
  DistanceIn = NumText::LeadingNumber(input);
  writeResult(DistanceOutput, UnitConvCalc::ConvertDistance(input, stdText(Select_DistanceUnits->Text())));
}

void UnitConv::ConvertMass() {
  const std::string input = stdText(MassInput->Text());
  MassIn = NumText::LeadingNumber(input);
  writeResult(MassOutput, UnitConvCalc::ConvertMass(input, stdText(Select_MassUnits->Text())));
}

void UnitConv::ConvertPower() {
  const std::string input = stdText(PowerInput->Text());
  PowerIn = NumText::LeadingNumber(input);
  writeResult(PowerOutput, UnitConvCalc::ConvertPower(input, stdText(Select_PowerUnits->Text())));
}

void UnitConv::ConvertTorque() {
  const std::string input = stdText(TorqueInput->Text());
  // Torque has its own reader instead of LeadingNumber, and the member it fills is a float where
  // the other rows keep doubles.
  TorqueIn = UnitConvCalc::TorqueInputValue(input);
  writeResult(TorqueOutput, UnitConvCalc::ConvertTorque(input, stdText(Select_TorqueUnits->Text())));
}

void UnitConv::ConvertTyreSize() {
  const UnitConvCalc::TyreSizeResult r = UnitConvCalc::ConvertTyreSize(
      stdText(TyreWidthInput->Text()), stdText(TyreHeightInput->Text()), stdText(RimSizeInput->Text()));
  // Copied before the check, so after a failure these members hold what the failed attempt
  // returned and may no longer match the size shown in TyreOutput.
  TyreHeight = r.TyreHeight;
  TyreWidth = r.TyreWidth;
  RimSize = r.RimSize;
  if (!r.ok()) {
    Ui::MsgBox(qtext(r.message));  // the result keeps its text
    return;
  }
  TyreOutput->SetCaption(qtext(r.text));
}

// ---------------------------------------------------------------------------
void UnitConv::DistanceInput_Change() { ConvertDistance(); }
void UnitConv::Select_DistanceUnits_Click() { ConvertDistance(); }
void UnitConv::MassInput_Change() { ConvertMass(); }
void UnitConv::Select_MassUnits_Click() { ConvertMass(); }
void UnitConv::PowerInput_Change() { ConvertPower(); }
void UnitConv::Select_PowerUnits_Click() { ConvertPower(); }
void UnitConv::TorqueInput_Change() { ConvertTorque(); }
void UnitConv::Select_TorqueUnits_Click() { ConvertTorque(); }
// Each tyre box converts the full size again from the three texts, so a change in one box is
// judged together with what the other two hold at that moment.
void UnitConv::TyreWidthInput_Change() { ConvertTyreSize(); }
void UnitConv::TyreHeightInput_Change() { ConvertTyreSize(); }
void UnitConv::RimSizeInput_Change() { ConvertTyreSize(); }

void UnitConv::CloseConv_Click() { hide(); }
