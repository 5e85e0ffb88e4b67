#include "model/info_stuff.h"

#include "model/calc/engine_model.h"
#include "model/global_stuff.h"

namespace InfoStuff {

double TqCoefA = 0, TqCoefB = 0, TqCoefC = 0;
float TqCoefD = 0;
bool TqFitFailed = false;

double EngineTorque(double rpm) {
  const EngineModel::EngineFigures engine{GlobalStuff::Power, GlobalStuff::PowerRPM, GlobalStuff::Torque,
                                          GlobalStuff::TorqueRPM, GlobalStuff::IdleRPM};
  return EngineModel::TorqueAt(engine, EngineModel::TorqueCubic{TqCoefA, TqCoefB, TqCoefC, TqCoefD}, rpm);
}

}  // namespace InfoStuff
