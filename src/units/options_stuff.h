#pragma once
// Program-wide options: display-unit blocks, graph grid steps and switches.
#include <QString>

#include <cstdint>

namespace OptionsStuff {

// Option switches (a flag never set counts as False).
extern bool AccTesting, AutoRevs, PowerLine, VLoads, Redline, RevLimit, RevsMax, TorqueLine, EngineTorque;
extern bool AltGraphStyle;
extern int32_t CustomRevs;

// Graph grid steps.
extern int32_t XScale_SpeedPlot, YScale_SpeedPlot, XScale_TorquePlot;
extern int16_t YScale_TorquePlot;
extern int32_t XScale_TEPlot;
extern int16_t YScale_TEPlot;
extern int32_t XScale_SpeedTimeGraph, YScale_SpeedTimeGraph;

// One display quantity's unit block: selected unit, suffix (starting with a
// blank), rounding digits and factor (shown value = internal value x factor).
struct UnitBlock {
  int16_t Unit = 0;
  QString Suffix;
  int16_t Decimals = 0;
  double Factor = 1.0;
};

extern UnitBlock Speed, Distance, Area, Pressure, Mass, Force, Stiffness, Acc, Power, Torque, P2W;
// Torque-to-weight keeps its factor in single precision.
struct T2WBlock {
  int16_t Unit = 0;
  QString Suffix;
  int16_t Decimals = 0;
  float Factor = 1.0f;
};
extern T2WBlock T2W;

// Start values, as the program starts with them.
void SetStartOptions();
void SetStartUnits();
void SetStartGridSteps();

}  // namespace OptionsStuff
