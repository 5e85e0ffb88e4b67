#pragma once
// The custom preset editor: the Add frame makes a new preset from a built-in
// base car, the Edit frame changes the figures of a preset already made, and
// each frame has its preset-file button. A modeless window without owner;
// Close and the close box hide it, so everything typed stays until the end.
#include <QPushButton>
#include <QWidget>

#include "app/calc/preset_checks.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

class CustomPresets : public QWidget {
  Q_OBJECT
 public:
  CustomPresets();
  ~CustomPresets() override;

  // Creation handler: lists the base cars, the count and the presets in use.
  void Form_Load();

  // ---- window
  Ui::Label* CUPLabel[37] = {};  // row captions of both frames and the hint (0)
  Ui::Frame* Frame_Add = nullptr;
  Ui::Frame* Frame_Edit = nullptr;
  QPushButton* LoadUnitConv = nullptr;
  QPushButton* CloseCustom = nullptr;
  // The window's own file dialog: its file name carries the chosen path.
  Ui::FileDialogRequest cdlCustomPreset;

  // ---- Add frame
  Ui::TextBox* NewName = nullptr;
  Ui::ComboBox* NewCar = nullptr;
  Ui::TextBox *NewPower = nullptr, *NewPowerRPM = nullptr, *NewTorque = nullptr, *NewTorqueRPM = nullptr,
              *NewIdleRPM = nullptr;
  Ui::ComboBox *NewDrivetrain = nullptr, *NewGears = nullptr;
  Ui::TextBox *NewMass = nullptr, *NewUnsprungMass = nullptr, *NewDist = nullptr, *NewCx = nullptr;
  Ui::TextBox *NewFTyreWidth = nullptr, *NewFTyreProfile = nullptr, *NewFWheelSize = nullptr, *NewFTrack = nullptr;
  Ui::TextBox *NewRTyreWidth = nullptr, *NewRTyreProfile = nullptr, *NewRWheelSize = nullptr, *NewRTrack = nullptr;
  Ui::TextBox* NewWheelbase = nullptr;
  Ui::TextBox *NewDrivetrainEff = nullptr, *NewFrontalArea = nullptr;  // never visible
  Ui::Label* PresetsUsed = nullptr;
  QPushButton *CP_Load = nullptr, *AddCar = nullptr;

  // ---- Edit frame
  Ui::ComboBox* EditName = nullptr;
  Ui::TextBox *EditPower = nullptr, *EditPowerRPM = nullptr, *EditTorque = nullptr, *EditTorqueRPM = nullptr,
              *EditIdleRPM = nullptr;
  Ui::ComboBox *EditDrivetrain = nullptr, *EditGears = nullptr;
  Ui::TextBox *EditMass = nullptr, *EditUnsprungMass = nullptr, *EditDist = nullptr, *EditCx = nullptr;
  Ui::TextBox *EditFTyreWidth = nullptr, *EditFTyreProfile = nullptr, *EditFWheelSize = nullptr, *EditFTrack = nullptr;
  Ui::TextBox *EditRTyreWidth = nullptr, *EditRTyreProfile = nullptr, *EditRWheelSize = nullptr, *EditRTrack = nullptr;
  Ui::TextBox* EditWheelbase = nullptr;
  QPushButton *CP_Save = nullptr, *EditUpdate = nullptr;

  // ---- unit labels: rpm 1 to 3 in the Add frame, 4 to 6 in the Edit frame;
  // the others likewise Add frame first.
  Ui::Label* Label_rpm[7] = {};
  Ui::Label* Label_Perc[3] = {};
  Ui::Label* Label_kW[3] = {};
  Ui::Label* Label_Nm[3] = {};
  Ui::Label* Label_kg[5] = {};
  Ui::Label* Label_m[7] = {};

  // ---- handlers
  void NewCar_Click();
  void AddCar_Click();
  void EditName_Click();
  void EditName_Change();
  void EditUpdate_Click();
  void CloseCustom_Click();
  void LoadUnitConv_Click();
  void CP_Save_Click();
  void CP_Load_Click();

  // The boxes of a frame by working-record field (nullptr where the frame has none).
  Ui::TextBox* AddBox(PresetEdit::Field f) const { return addBoxes_[f]; }
  Ui::TextBox* EditBox(PresetEdit::Field f) const { return editBoxes_[f]; }

 protected:
  // The close box hides the window, as Close does.
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class Side { Add, Edit };
  // Makes a frame's rows, unit labels and buttons from the table of rows.
  void buildFrame(Side side);
  void connectHandlers();
  // The slot EditName names: the first preset in use of that name, else slot 0.
  int editSlot() const;

  Ui::TextBox* addBoxes_[PresetEdit::kFieldCount] = {};
  Ui::TextBox* editBoxes_[PresetEdit::kFieldCount] = {};
};
