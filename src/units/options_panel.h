#pragma once
// The options window: display units of the twelve quantities, grid steps and
// switches of the gearing graphs, rev options and the acceleration switch.
// A modeless window without owner; Close and the close box hide it, so its
// lists and settings live as long as the program.
#include <QPushButton>
#include <QWidget>

#include "ui/controls.h"
#include "units/calc/display_units.h"

class OptionsPanel : public QWidget {
  Q_OBJECT
 public:
  OptionsPanel();
  ~OptionsPanel() override;

  // Creation handler: centres the window and pushes the current options into it.
  void Form_Load();

  // The unit list and the unit label of a quantity (Units page).
  Ui::ComboBox* UnitList(Units::DisplayQuantity q) const { return unitLists_[static_cast<int>(q)]; }
  Ui::Label* UnitLabel(Units::DisplayQuantity q) const { return unitLabels_[static_cast<int>(q)]; }

  // ---- window frame
  Ui::Label* Title_Options = nullptr;
  Ui::TabStrip* Select_Options = nullptr;
  Ui::Page* OptionsPage[3] = {};
  QPushButton* OptionsLoad = nullptr;
  QPushButton* OptionsSave = nullptr;
  QPushButton* CloseOptions = nullptr;

  // ---- Units page: caption, list and unit label per quantity
  Ui::Label* OptionsLabel[12] = {};
  Ui::ComboBox *Select_SpeedUnits = nullptr, *Select_DistanceUnits = nullptr, *Select_AreaUnits = nullptr,
               *Select_PressureUnits = nullptr, *Select_MassUnits = nullptr, *Select_ForceUnits = nullptr,
               *Select_StiffnessUnits = nullptr, *Select_AccUnits = nullptr, *Select_PowerUnits = nullptr,
               *Select_TorqueUnits = nullptr, *Select_P2WUnits = nullptr, *Select_T2WUnits = nullptr;
  Ui::Label *Label_SpeedUnits = nullptr, *Label_DistanceUnits = nullptr, *Label_AreaUnits = nullptr,
            *Label_PressureUnits = nullptr, *Label_MassUnits = nullptr, *Label_ForceUnits = nullptr,
            *Label_StiffnessUnits = nullptr, *Label_AccUnits = nullptr, *Label_PowerUnits = nullptr,
            *Label_TorqueUnits = nullptr, *Label_P2WUnits = nullptr, *Label_T2WUnits = nullptr;

  // ---- frames: 0..2 and 7 on the Misc page, 3..6 on the Graphs page
  Ui::Frame* OptionsGroup[8] = {};

  // ---- Graphs page
  Ui::Label* Label_XScale[4] = {};
  Ui::Label* Label_YScale[4] = {};
  Ui::Slider *Select_XScale_SpeedPlot = nullptr, *Select_YScale_SpeedPlot = nullptr;
  Ui::Slider *Select_XScale_TorquePlot = nullptr, *Select_YScale_TorquePlot = nullptr;
  Ui::Slider *Select_XScale_TEPlot = nullptr, *Select_YScale_TEPlot = nullptr;
  Ui::Slider *Select_XScale_SpeedTimeGraph = nullptr, *Select_YScale_SpeedTimeGraph = nullptr;
  Ui::Label *SpeedPlot_XUnits = nullptr, *SpeedPlot_YUnits = nullptr;
  Ui::Label *TorquePlot_XUnits = nullptr, *TorquePlot_YUnits = nullptr;
  Ui::Label *TEPlot_XUnits = nullptr, *TEPlot_YUnits = nullptr;
  Ui::Label *SpeedTimeGraph_XUnits = nullptr, *SpeedTimeGraph_YUnits = nullptr;
  Ui::CheckBox *EnablePowerLine = nullptr, *EnableTorqueLine = nullptr, *EnableRedline = nullptr,
               *EnableAltGraph = nullptr, *EnableEngineTorque = nullptr, *EnableVLoads = nullptr;

  // ---- Misc page
  Ui::OptionButton *RevsP = nullptr, *RevsR = nullptr;
  Ui::CheckBox* RevLimitEnable = nullptr;
  Ui::OptionButton *RC_Auto = nullptr, *RC_Fixed = nullptr;
  Ui::TextBox* RC_FixedVal = nullptr;
  Ui::CheckBox* AccelerationTestingEnable = nullptr;

  // ---- handlers
  void Select_Options_Click();
  void OptionsLoad_Click();
  void OptionsSave_Click();
  void CloseOptions_Click();

  void Select_SpeedUnits_Click();
  void Select_DistanceUnits_Click();
  void Select_AreaUnits_Click();
  void Select_PressureUnits_Click();
  void Select_MassUnits_Click();
  void Select_ForceUnits_Click();
  void Select_StiffnessUnits_Click();
  void Select_AccUnits_Click();
  void Select_PowerUnits_Click();
  void Select_TorqueUnits_Click();
  void Select_P2WUnits_Click();
  void Select_T2WUnits_Click();

  void AccelerationTestingEnable_Click();
  void RevLimitEnable_Click();
  void RevsP_Click();
  void RevsR_Click();
  void RC_Auto_Click();
  void RC_Fixed_Click();
  void RC_FixedVal_Change();
  void EnablePowerLine_Click();
  void EnableTorqueLine_Click();
  void EnableRedline_Click();
  void EnableAltGraph_Click();
  void EnableEngineTorque_Click();
  void EnableVLoads_Click();

  void Select_XScale_SpeedPlot_Click();
  void Select_XScale_SpeedPlot_Scroll();
  void Select_XScale_SpeedTimeGraph_Click();
  void Select_XScale_SpeedTimeGraph_Scroll();
  void Select_XScale_TEPlot_Click();
  void Select_XScale_TEPlot_Scroll();
  void Select_XScale_TorquePlot_Click();
  void Select_XScale_TorquePlot_Scroll();
  void Select_YScale_SpeedPlot_Click();
  void Select_YScale_SpeedPlot_Scroll();
  void Select_YScale_SpeedTimeGraph_Click();
  void Select_YScale_SpeedTimeGraph_Scroll();
  void Select_YScale_TEPlot_Click();
  void Select_YScale_TEPlot_Scroll();
  void Select_YScale_TorquePlot_Click();
  void Select_YScale_TorquePlot_Scroll();

 protected:
  // The close box hides the window, as Close does.
  void closeEvent(QCloseEvent* event) override;
  // A mouse click on a grid-step slider raises its Click handler.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildUnitsPage();
  void buildGraphsPage();
  void buildMiscPage();
  void connectHandlers();
  // The common body of the eleven unit handlers other than speed.
  void chooseUnit(Units::DisplayQuantity q);

  Ui::ComboBox* unitLists_[Units::kQuantityCount] = {};
  Ui::Label* unitLabels_[Units::kQuantityCount] = {};
};
