#pragma once
// The main window: the car list, the tab strip with the pages "Info", "Gearing",
// "Tyres" and "Aerodynamics", and the menus File, Tools and Help.
#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include <cstdint>

#include "ui/controls.h"
#include "ui/drawing_surface.h"
#include "ui/table_box.h"

class RVD : public QMainWindow {
  Q_OBJECT
 public:
  RVD();
  ~RVD() override;

  // Creation handler: initialises the whole program.
  void Form_Load();
  // Unload handler: restores the decimal symbol and closes every window.
  // The cancel flag is never set. Safe to run twice.
  void Form_Unload(int16_t& cancel);
  // True when the start-up left the main window hidden (another window asks
  // the user first).
  bool StartsHidden() const { return startsHidden_; }

  // ---- menus
  QMenu* FileMenu = nullptr;
  QAction *FileOpen = nullptr, *FileSave = nullptr, *FileSaveAs = nullptr, *FileClose = nullptr, *FileExit = nullptr;
  QMenu* ToolsMenu = nullptr;
  QAction *ToolsCustom = nullptr, *ToolsOptions = nullptr, *ToolsLanguage = nullptr;
  QMenu* HelpMenu = nullptr;
  QAction* HelpUsage = nullptr;

  // ---- top area
  Ui::ImageBox* KDRLogo = nullptr;
  Ui::ImageBox* TitleImage = nullptr;
  Ui::Label* RVD_version = nullptr;
  Ui::Label* Label_Car = nullptr;
  Ui::ComboBox* Select_Car = nullptr;
  Ui::TabStrip* Select_Page = nullptr;
  Ui::Page* Page[4] = {};

  // ---- Info page
  Ui::Frame* InfoPanel[4] = {};
  Ui::Label* InfoLabel[19] = {};
  Ui::ImageBox* Info_CarPic = nullptr;
  Ui::DrawingSurface* TorquePowerPlot = nullptr;
  Ui::Label* AboutRVD = nullptr;
  // values: "Body", "Engine && Drivetrain" and "Wheels && Tyres" panels
  Ui::Label *Info_Mass = nullptr, *Info_Weight = nullptr, *Info_WD = nullptr, *Info_P2W = nullptr,
            *Info_T2W = nullptr;
  Ui::Label *Info_Power = nullptr, *Info_Torque = nullptr, *Info_DT = nullptr, *Info_Gears = nullptr,
            *Info_Efficiency = nullptr;
  Ui::Label *Info_RimF = nullptr, *Info_TWF = nullptr, *Info_TPF = nullptr, *Info_THF = nullptr, *Info_PRF = nullptr,
            *Info_TrackF = nullptr;
  Ui::Label *Info_RimR = nullptr, *Info_TWR = nullptr, *Info_TPR = nullptr, *Info_THR = nullptr, *Info_PRR = nullptr,
            *Info_TrackR = nullptr;
  Ui::Label* Info_WB = nullptr;

  // ---- Gearing page
  Ui::Frame* GearingDirection = nullptr;
  Ui::OptionButton* Direction1 = nullptr;
  Ui::OptionButton* Direction2 = nullptr;
  Ui::Label* GearingLabel[40] = {};
  Ui::ComboBox* Select_Tyres2 = nullptr;
  Ui::ComboBox* Select_Graphs = nullptr;
  Ui::Frame* CalcSpeeds = nullptr;
  Ui::Frame* CalcRatios = nullptr;
  Ui::Frame* ShowAcc = nullptr;
  Ui::Label* AccDataLabel[10] = {};

  // "Ratios ==> Speeds" panel; arrays are indexed by gear 1 to 6 (RAC by the
  // gear shifted from, 1 to 5), index 0 unused.
  Ui::TextBox* GearF = nullptr;
  Ui::Slider* Select_FinalDrive1 = nullptr;
  Ui::TextBox* Gear[7] = {};
  Ui::Slider* Select_Ratio[7] = {};
  Ui::Label* Speed[7] = {};
  Ui::Label* RPM[7] = {};
  Ui::Label* RAC[6] = {};
  Ui::Label* Torque[7] = {};
  Ui::Label *GearR = nullptr, *SpeedR = nullptr, *RPMR = nullptr, *TorqueR = nullptr;

  // "Speeds ==> Ratios" panel, indexed alike.
  Ui::TextBox* B_Final = nullptr;
  Ui::Slider* Select_FinalDrive2 = nullptr;
  Ui::TextBox* B_Speed[7] = {};
  Ui::Slider* Select_Speed[7] = {};
  Ui::Label* Label_SPD[7] = {};
  Ui::Label* B_Gear[7] = {};
  Ui::Label* B_RPM[7] = {};
  Ui::Label* B_RAC[6] = {};
  Ui::Label* B_Torque[7] = {};
  Ui::Label *GearR2 = nullptr, *SpeedR2 = nullptr, *RPMR2 = nullptr, *B_TorqueR = nullptr;
  Ui::DrawingSurface* SpeedPlot = nullptr;
  Ui::DrawingSurface* TorquePlot = nullptr;
  Ui::DrawingSurface* TractiveEffortPlot = nullptr;
  Ui::DrawingSurface* SpeedTimeGraph = nullptr;
  Ui::TableBox* AccelerationData = nullptr;

  // Gearing panels: a box change moves its slider and, unless SuppressCalc,
  // recalculates its direction; a slider writes its value back into its box;
  // the key handlers turn a typed "," into ".".
  void Gear1_Change(); void Gear2_Change(); void Gear3_Change();
  void Gear4_Change(); void Gear5_Change(); void Gear6_Change();
  void GearF_Change();
  void B_Speed1_Change(); void B_Speed2_Change(); void B_Speed3_Change();
  void B_Speed4_Change(); void B_Speed5_Change(); void B_Speed6_Change();
  void B_Final_Change();
  void Gear1_KeyPress(int16_t& KeyAscii); void Gear2_KeyPress(int16_t& KeyAscii);
  void Gear3_KeyPress(int16_t& KeyAscii); void Gear4_KeyPress(int16_t& KeyAscii);
  void Gear5_KeyPress(int16_t& KeyAscii); void Gear6_KeyPress(int16_t& KeyAscii);
  void GearF_KeyPress(int16_t& KeyAscii);
  void B_Speed1_KeyPress(int16_t& KeyAscii); void B_Speed2_KeyPress(int16_t& KeyAscii);
  void B_Speed3_KeyPress(int16_t& KeyAscii); void B_Speed4_KeyPress(int16_t& KeyAscii);
  void B_Speed5_KeyPress(int16_t& KeyAscii); void B_Speed6_KeyPress(int16_t& KeyAscii);
  void B_Final_KeyPress(int16_t& KeyAscii);
  void Select_FinalDrive1_Change(); void Select_FinalDrive1_Scroll();
  void Select_Ratio1_Change(); void Select_Ratio1_Scroll(); void Select_Ratio2_Change(); void Select_Ratio2_Scroll();
  void Select_Ratio3_Change(); void Select_Ratio3_Scroll(); void Select_Ratio4_Change(); void Select_Ratio4_Scroll();
  void Select_Ratio5_Change(); void Select_Ratio5_Scroll(); void Select_Ratio6_Change(); void Select_Ratio6_Scroll();
  void Select_FinalDrive2_Change(); void Select_FinalDrive2_Scroll();
  void Select_Speed1_Change(); void Select_Speed1_Scroll(); void Select_Speed2_Change(); void Select_Speed2_Scroll();
  void Select_Speed3_Change(); void Select_Speed3_Scroll(); void Select_Speed4_Change(); void Select_Speed4_Scroll();
  void Select_Speed5_Change(); void Select_Speed5_Scroll(); void Select_Speed6_Change(); void Select_Speed6_Scroll();
  void Direction1_Click();
  void Direction2_Click();

  // ---- Tyres page
  Ui::Label* TyreLabel[19] = {};
  Ui::Label* AeroSpeed_TyreTab = nullptr;
  Ui::Slider* Select_AeroSpeed_TyreTab = nullptr;
  Ui::CheckBox* BlowTyres = nullptr;
  Ui::Label* Label_PressureF = nullptr;
  Ui::Label* Label_PressureR = nullptr;
  Ui::Slider* Select_PressureF = nullptr;
  Ui::Slider* Select_PressureR = nullptr;
  Ui::ComboBox* Select_Tyres = nullptr;
  Ui::OptionButton* FrontTyreAnal = nullptr;
  Ui::OptionButton* RearTyreAnal = nullptr;
  Ui::Frame* TyreGraphAnal = nullptr;
  Ui::Frame* TyreNumAnal = nullptr;
  // The tyre views and their zoom bars (in TyreGraphAnal).
  Ui::DrawingSurface* CPS = nullptr;
  Ui::DrawingSurface* SV = nullptr;
  Ui::ScrollBar* ZoomCPS = nullptr;
  Ui::ScrollBar* ZoomSideOn = nullptr;
  // The tyre figures (in TyreNumAnal).
  Ui::Label *CPW = nullptr, *CPL = nullptr, *CPA = nullptr, *CPAR = nullptr, *FRCPR = nullptr, *MU = nullptr;
  Ui::Label *TS = nullptr, *TF = nullptr, *UTR = nullptr, *TD = nullptr, *TRRC = nullptr, *TWH = nullptr;
  // True while one tyre-type list copies its choice into the other.
  bool TyreComboSync = false;

  // ---- Aerodynamics page
  Ui::Label* AeroLabel[39] = {};
  Ui::Label* AeroSpeed = nullptr;
  Ui::Slider* Select_AeroSpeed = nullptr;
  Ui::Frame* AeroPanel[8] = {};
  Ui::OptionButton* UseSliderSpeed = nullptr;
  Ui::OptionButton* UseFixedSpeed = nullptr;
  Ui::Label* WingAngleFront = nullptr;
  Ui::Label* WingAngleRear = nullptr;
  Ui::Slider* Select_FrontWingAngle = nullptr;
  Ui::Slider* Select_RearWingAngle = nullptr;
  // The figures, by frame: Totals, Misc Info, Body Info, Force Distribution
  // Info, Undertay Info, Front Wing Info, Rear Wing Info.
  Ui::Label *Aero_TotalDrag = nullptr, *Aero_TotalLift = nullptr, *Aero_TotalLDR = nullptr, *Aero_RR = nullptr,
            *Aero_DragSplit = nullptr, *Aero_TotalFriction = nullptr;
  Ui::Label *Aero_TopSpeed = nullptr, *Aero_AirTemp = nullptr, *Aero_AirDensity = nullptr;
  Ui::Label *Aero_BodyCd = nullptr, *Aero_BodyCl = nullptr, *Aero_FrontalArea = nullptr, *Aero_BodyCdA = nullptr,
            *Aero_BodyAirDrag = nullptr, *Aero_BodyLift = nullptr, *Aero_BodyLDR = nullptr,
            *Aero_WeightMultiple = nullptr;
  Ui::Label *Aero_ForceFrontWheels = nullptr, *Aero_ForceRearWheels = nullptr, *Aero_ForceDistribution = nullptr,
            *Aero_AeroDistribution = nullptr;
  Ui::Label *Aero_UndertrayCdA = nullptr, *Aero_UndertrayClA = nullptr, *Aero_UndertrayDrag = nullptr,
            *Aero_UndertrayLift = nullptr, *Aero_UndertrayLDR = nullptr;
  Ui::Label *Aero_FrontWingCdA = nullptr, *Aero_FrontWingClA = nullptr, *Aero_FrontWingDrag = nullptr,
            *Aero_FrontWingLift = nullptr, *Aero_FrontWingLDR = nullptr;
  Ui::Label *Aero_RearWingCdA = nullptr, *Aero_RearWingClA = nullptr, *Aero_RearWingDrag = nullptr,
            *Aero_RearWingLift = nullptr, *Aero_RearWingLDR = nullptr;

  // ---- handlers
  void Select_Car_Click();
  void Select_Page_Click();
  void Select_Graphs_Click();
  void FileOpen_Click();
  void FileSave_Click();
  void FileSaveAs_Click();
  void FileClose_Click();
  void FileExit_Click();
  void HelpUsage_Click();
  void ToolsOptions_Click();
  void ToolsCustom_Click();
  void ToolsLanguage_Click();

  // ---- Tyres and Aerodynamics handlers
  void Select_PressureF_Change();
  void Select_PressureF_Scroll();
  void Select_PressureR_Change();
  void Select_PressureR_Scroll();
  void FrontTyreAnal_Click();
  void RearTyreAnal_Click();
  void Select_Tyres_Click();
  void Select_Tyres2_Click();
  void BlowTyres_Click();
  void UseSliderSpeed_Click();
  void UseFixedSpeed_Click();
  void Select_FrontWingAngle_Change();
  void Select_FrontWingAngle_Scroll();
  void Select_RearWingAngle_Change();
  void Select_RearWingAngle_Scroll();
  void Select_AeroSpeed_Scroll();
  void Select_AeroSpeed_TyreTab_Scroll();
  void ZoomCPS_Change();
  void ZoomCPS_Scroll();
  void ZoomSideOn_Change();
  void ZoomSideOn_Scroll();

  // The text shown by the label AboutRVD before a language replaces it.
  static QString DefaultAboutText();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildTopArea(QWidget* client);
  void buildInfoPage();
  void buildGearingPage();
  void buildGearingPanels();
  void buildAccelerationResults();
  void connectGearingHandlers();
  void boxToSlider(Ui::TextBox* box, Ui::Slider* slider, double scale);
  void ratioBoxChange(int gear);
  void speedBoxChange(int gear);
  void sliderToRatioBox(Ui::Slider* slider, Ui::TextBox* box);
  void sliderToSpeedBox(int gear);
  void buildTyresPage();
  void buildAeroPage();
  void connectHandlers();

  bool unloading_ = false;
  // Set while a box moves its slider to the nearest end of its range: the
  // slider then leaves the box's text as the user typed it.
  bool holdBoxText_ = false;
  bool startsHidden_ = false;
};
