#include "units/options_stuff.h"

namespace OptionsStuff {

bool AccTesting = false, AutoRevs = false, PowerLine = false, VLoads = false, Redline = false, RevLimit = false,
     RevsMax = false, TorqueLine = false, EngineTorque = false;
bool AltGraphStyle = false;
int32_t CustomRevs = 0;

int32_t XScale_SpeedPlot = 0, YScale_SpeedPlot = 0, XScale_TorquePlot = 0;
int16_t YScale_TorquePlot = 0;
int32_t XScale_TEPlot = 0;
int16_t YScale_TEPlot = 0;
int32_t XScale_SpeedTimeGraph = 0, YScale_SpeedTimeGraph = 0;

UnitBlock Speed, Distance, Area, Pressure, Mass, Force, Stiffness, Acc, Power, Torque, P2W;
T2WBlock T2W;

void SetStartOptions() {
  AccTesting = true;
  AutoRevs = true;
  PowerLine = true;
  VLoads = false;
  Redline = false;
  RevLimit = false;
  RevsMax = false;
  TorqueLine = false;
  EngineTorque = false;
}

void SetStartUnits() {
  auto set = [](UnitBlock& b, const char* suffix, int16_t decimals, double factor) {
    b.Unit = 0;
    b.Suffix = QString::fromUtf8(suffix);
    b.Decimals = decimals;
    b.Factor = factor;
  };
  // Power and power-to-weight have no digits of their own; P2W no factor.
  set(Speed, " m/s", 1, 1);
  set(Distance, " m", 2, 1);
  set(Area, " m^2", 2, 1);
  set(Pressure, " kPa", 0, 1);
  set(Mass, " kg", 0, 1);
  set(Force, " N", 0, 1);
  set(Stiffness, " kN/m", 1, 1.0 / 1000.0);
  set(Acc, " m/s^2", 1, 1);
  set(Power, " kW", 0, 1);
  set(Torque, " Nm", 0, 1);
  set(P2W, " kW/t", 0, 1);
  T2W.Unit = 0;
  T2W.Suffix = QStringLiteral(" Nm/t");
  T2W.Decimals = 0;
  T2W.Factor = 1000.0f;
}

void SetStartGridSteps() {
  XScale_SpeedPlot = 20;
  YScale_SpeedPlot = 1000;
  XScale_TorquePlot = 250;
  YScale_TorquePlot = 500;
  XScale_TEPlot = 10;
  YScale_TEPlot = 1000;
  XScale_SpeedTimeGraph = 10;
  YScale_SpeedTimeGraph = 20;
}

}  // namespace OptionsStuff
