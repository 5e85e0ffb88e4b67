/*
 * Load copies one row of the car table into the global car data, then derives the rest from those
 * globals. The order matters: tyre geometry, aerodynamics and the torque fit read values written
 * further up, so the copy has to come first. Nothing is returned; callers read the result from the
 * global namespaces, and a second call overwrites the first.
 */
#pragma once
// Puts a built-in car into the current car with everything a model run would
// leave for the gearing: tyre geometry, aerodynamic devices and top speed,
// tyre stiffness at a pressure, and the fitted engine torque model.
#include "model/aero_stuff.h"
#include "model/calc/aero_model.h"
#include "model/calc/car_table.h"
#include "model/calc/engine_model.h"
#include "model/calc/tyre_model.h"
#include "model/global_stuff.h"
#include "model/info_stuff.h"
#include "model/tyre_stuff.h"

namespace GearingTestCar {

inline constexpr int kStartupCar = 1;  // "Nerra Sprint"

// The pressure applies to both axles and affects just the tyre stiffness. The row is used as an
// index without a range check, so it must exist in CarData.
inline void Load(int row = kStartupCar, double pressure = 200) {
  namespace G = GlobalStuff;
  using namespace CarTable;
  const float* c = G::CarData[row];
  G::Power = c[F_Power];
  G::PowerRPM = c[F_PowerRPM];
  G::Torque = c[F_Torque];
  G::TorqueRPM = c[F_TorqueRPM];
  // The table holds floats, so whole-number fields are cast, which cuts off any fraction.
  G::IdleRPM = static_cast<int32_t>(c[F_IdleRPM]);
  G::Drivetrain = static_cast<int16_t>(c[F_Drivetrain]);
  G::Gears = static_cast<int16_t>(c[F_Gears]);
  G::Mass = static_cast<int32_t>(c[F_Mass]);
  G::Dist = c[F_Dist];
  G::Cx = c[F_Cx];
  G::FTyreWidth = c[F_FTyreWidth];
  G::FTyreProfile = c[F_FTyreProfile];
  G::FWheelSize = static_cast<int16_t>(c[F_FWheelSize]);
  G::FTrack = c[F_FTrack];
  G::RTyreWidth = c[F_RTyreWidth];
  G::RTyreProfile = c[F_RTyreProfile];
  G::RWheelSize = static_cast<int16_t>(c[F_RWheelSize]);
  G::RTrack = c[F_RTrack];
  G::Wheelbase = c[F_Wheelbase];
  G::UnsprungMass = c[F_UnsprungMass];
  G::DrivetrainEff = c[F_DrivetrainEff];
  G::ReverseRatio = c[F_ReverseRatio];
  G::FrontalArea = c[F_FrontalArea];
  G::BodyCl = c[F_BodyCl];
  G::FPressureMin = static_cast<int16_t>(c[F_FPressureMin]);
  G::FPressureMax = static_cast<int16_t>(c[F_FPressureMax]);
  G::RPressureMin = static_cast<int16_t>(c[F_RPressureMin]);
  G::RPressureMax = static_cast<int16_t>(c[F_RPressureMax]);
  G::UndertrayType = static_cast<int16_t>(c[F_UndertrayType]);
  G::FrontWingType = static_cast<int16_t>(c[F_FrontWingType]);
  G::RearWingType = static_cast<int16_t>(c[F_RearWingType]);
  const TyreGeometry tyres =
      CalcTyreGeometry(G::FTyreWidth, G::FTyreProfile, G::FWheelSize, G::RTyreWidth, G::RTyreProfile, G::RWheelSize);
  G::FTyreRadius = tyres.fRadius;
  G::FSidewall = tyres.fSidewall;
  G::RTyreRadius = tyres.rRadius;
  G::RSidewall = tyres.rSidewall;

  // The wing angles are not set here but read as they stand, so a test that wants other angles
  // must set them before calling Load.
  const AeroModel::AeroDevices dev = AeroModel::DeviceAreas(G::UndertrayType, G::FrontWingType, G::RearWingType,
                                                            AeroStuff::FrontWingAngle, AeroStuff::RearWingAngle);
  AeroStuff::AirDensity = AeroModel::kAirDensity;
  AeroStuff::UndertrayCdA = dev.undertrayCdA;
  AeroStuff::UndertrayClA = dev.undertrayClA;
  AeroStuff::UndertrayPos = dev.undertrayPos;
  AeroStuff::FrontWingCdA = dev.frontWingCdA;
  AeroStuff::FrontWingClA = dev.frontWingClA;
  AeroStuff::FrontWingPos = dev.frontWingPos;
  AeroStuff::RearWingCdA = dev.rearWingCdA;
  AeroStuff::RearWingClA = dev.rearWingClA;
  AeroStuff::RearWingPos = dev.rearWingPos;
  const AeroModel::AeroCar body{G::Power, G::DrivetrainEff, G::Mass, G::Dist, G::Cx, G::FrontalArea, G::BodyCl};
  AeroStuff::TopSpeed = AeroModel::CalcTopSpeed(body, dev).topSpeed;
  // Speed 0 gives the axle loads of the standing car.
  const auto still = AeroModel::AxleLoadsAtSpeed(body, dev, 0);
  AeroStuff::FrontWheelForce = still[0];
  AeroStuff::RearWheelForce = still[1];

  TyreStuff::FTyreStiffness = TyreModel::TyreStiffness(pressure);
  // The rear value is narrowed to float before it is stored and the front one is assigned as
  // returned, so do not rely on both axles matching to the last digit.
  TyreStuff::RTyreStiffness = static_cast<float>(TyreModel::TyreStiffness(pressure));
  TyreStuff::TyreGrip = 1.25f;  // "Road Super"

  const EngineModel::TorqueFit fit =
      EngineModel::FitTorqueModel({G::Power, G::PowerRPM, G::Torque, G::TorqueRPM, G::IdleRPM});
  InfoStuff::TqCoefA = fit.Cubic.A;
  InfoStuff::TqCoefB = fit.Cubic.B;
  InfoStuff::TqCoefC = fit.Cubic.C;
  InfoStuff::TqCoefD = fit.Cubic.D;
  // The coefficients are copied even when the fit failed, so this flag has to travel with them.
  InfoStuff::TqFitFailed = fit.Failed;
}

}  // namespace GearingTestCar
