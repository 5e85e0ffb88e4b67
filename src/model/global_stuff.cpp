#include "model/global_stuff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "gearing/gearing_stuff.h"
#include "model/aero_stuff.h"
#include "model/tyre_stuff.h"
#include "units/options_stuff.h"

namespace GlobalStuff {

float CarData[kBuiltInCars][kCarFields];
QString CarNames[kBuiltInCars];
float CustomData[kCustomSlots][kCarFields];
QString CustomNames[kCustomSlots];
int16_t NumCustom = 0;
float AccelTargets[5][7];
QString StartFolder;
bool Loading = false;
bool SuppressCalc = false;
QString MsgManual;

float Power = 0, PowerRPM = 0, Torque = 0, TorqueRPM = 0;
int32_t IdleRPM = 0, Mass = 0;
int16_t Drivetrain = 0, Gears = 0;
float Dist = 0, Cx = 0, DrivetrainEff = 0, ReverseRatio = 0, BodyCl = 0;
float FTyreWidth = 0, RTyreWidth = 0, FTyreProfile = 0, RTyreProfile = 0;
int16_t FWheelSize = 0, RWheelSize = 0;
float FTrack = 0, RTrack = 0, Wheelbase = 0, FrontalArea = 0, UnsprungMass = 0;
int16_t FPressureMin = 0, FPressureMax = 0, RPressureMin = 0, RPressureMax = 0;
int16_t UndertrayType = 0, FrontWingType = 0, RearWingType = 0;
double FTyreRadius = 0, FSidewall = 0;
float RTyreRadius = 0, RSidewall = 0;

namespace {

// True when `folder`, as the system's bytes, names the current folder.
bool namesTheFolder(const QString& folder) {
  std::error_code failed;
  const std::string bytes = std::filesystem::current_path(failed).native();
  return !failed && QFile::encodeName(folder).toStdString() == bytes;
}

}  // namespace

void InitGlobals() {
  for (int row = 0; row < kBuiltInCars; ++row) {
    CarNames[row] = QString::fromUtf8(CarTable::BuiltInCarName(row));
    const CarTable::CarPreset& car = CarTable::BuiltInCar(row);
    std::copy(std::begin(car.v), std::end(car.v), CarData[row]);
  }
  for (int unit = 0; unit < 5; ++unit)
    std::copy(std::begin(CarTable::kAccelTargets[unit]), std::end(CarTable::kAccelTargets[unit]), AccelTargets[unit]);

  // Where the system cannot name the current folder (its path is longer than
  // the system's limit), or its name does not come back byte for byte from
  // the text it decodes to (a name in another encoding than the system's),
  // the fixed-name files are named from the current folder itself, which is
  // still the start folder, however deep it lies or however it is named.
  const QString current = QDir::currentPath();
  StartFolder = current.isEmpty() || !namesTheFolder(current)
                    ? QStringLiteral(".") + QDir::separator()
                    : QDir::toNativeSeparators(current) + QDir::separator();

  GearingStuff::RatiosToSpeeds = true;
  TyreStuff::TyreSlip = 0.01f;

  NumCustom = 0;
  for (int slot = 0; slot < kCustomSlots; ++slot) {
    std::fill(std::begin(CustomData[slot]), std::end(CustomData[slot]), 0.0f);
    CustomNames[slot].clear();
  }
  AeroStuff::UseFixedAeroSpeed = false;
  TyreStuff::TyresBlown = false;

  TyreStuff::TyreGrip = 1.1f;

  OptionsStuff::SetStartOptions();
  OptionsStuff::SetStartUnits();
  OptionsStuff::SetStartGridSteps();
}

int16_t FileExists(const QString& path) {
  if (path.isEmpty() || path.contains(QChar(u'\0'))) return -1;
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) return -1;
  const qint64 n = info.size();
  if (n < 0) return -1;
  return n == 0 ? 0 : 1;
}

}  // namespace GlobalStuff
