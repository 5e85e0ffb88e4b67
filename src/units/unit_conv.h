#pragma once
// The quick unit converter: single values from common non-SI units into the
// program's internal units (m, kg, kW, Nm), and a metric tyre size into
// width / aspect R rim inches. It reads no program state and writes nothing
// but its own labels. A modeless window without owner, opened at the window
// system's default position; Close and the close box hide it, so its texts
// live as long as the program.
#include <QPushButton>
#include <QWidget>

#include <cstdint>

#include "ui/controls.h"

class UnitConv : public QWidget {
  Q_OBJECT
 public:
  UnitConv();
  ~UnitConv() override;

  // Creation handler: the tyre size is the one conversion run at creation.
  void Form_Load();

  // ---- window frame
  Ui::Label* UC_Title = nullptr;
  Ui::Frame* ConvertFrame[2] = {};
  QPushButton* CloseConv = nullptr;

  // ---- Convert Units: caption, input, unit list and result per row
  Ui::Label *Label_Distance = nullptr, *Label_Mass = nullptr, *Label_Power = nullptr, *Label_Torque = nullptr;
  Ui::TextBox *DistanceInput = nullptr, *MassInput = nullptr, *PowerInput = nullptr, *TorqueInput = nullptr;
  Ui::ComboBox *Select_DistanceUnits = nullptr, *Select_MassUnits = nullptr, *Select_PowerUnits = nullptr,
               *Select_TorqueUnits = nullptr;
  Ui::Label *DistanceOutput = nullptr, *MassOutput = nullptr, *PowerOutput = nullptr, *TorqueOutput = nullptr;

  // ---- Convert Metric Tyre Sizes
  Ui::TextBox *TyreWidthInput = nullptr, *TyreHeightInput = nullptr, *RimSizeInput = nullptr;
  Ui::Label *InputSlash = nullptr, *InputR = nullptr;
  Ui::Label* TyreOutput = nullptr;

  // ---- the last value read from each input
  double DistanceIn = 0;
  double MassIn = 0;
  double PowerIn = 0;
  float TorqueIn = 0;
  double TyreHeight = 0;
  double TyreWidth = 0;
  int16_t RimSize = 0;

  // ---- conversions: each reads its inputs afresh and writes its result label
  void ConvertDistance();
  void ConvertMass();
  void ConvertPower();
  void ConvertTorque();
  void ConvertTyreSize();

  // ---- handlers
  void DistanceInput_Change();
  void Select_DistanceUnits_Click();
  void MassInput_Change();
  void Select_MassUnits_Click();
  void PowerInput_Change();
  void Select_PowerUnits_Click();
  void TorqueInput_Change();
  void Select_TorqueUnits_Click();
  void TyreWidthInput_Change();
  void TyreHeightInput_Change();
  void RimSizeInput_Change();
  void CloseConv_Click();

 protected:
  // The close box hides the window, as Close does.
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildUnitsFrame();
  void buildTyreFrame();
  void connectHandlers();
};
