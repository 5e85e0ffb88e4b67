#pragma once
// Program-wide options: display-unit blocks, graph grid steps and switches.
#include <QString>
#include <QStringList>

#include <cstdint>

#include "units/calc/display_units.h"

namespace OptionsStuff {

using Units::DisplayQuantity;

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

// One display quantity's unit block: the selected unit, the suffix (starting
// with a blank), the rounding digits, the factor (shown value = internal value
// x factor) and the names of the quantity's units as its list shows them.
// Torque-to-weight keeps its factor in single precision: the value stored here
// is always a float's.
struct UnitBlock {
  int16_t Unit = 0;
  QString Suffix;
  int16_t Decimals = 0;
  double Factor = 1.0;
  QStringList UnitNames;
};

// The twelve blocks, in DisplayQuantity order.
extern UnitBlock Blocks[Units::kQuantityCount];
inline UnitBlock& Block(DisplayQuantity q) { return Blocks[static_cast<int>(q)]; }

// Named views of the blocks: SpeedUnit is Speed.Unit, SpeedFactor Speed.Factor, and so on.
extern UnitBlock &Speed, &Distance, &Area, &Pressure, &Mass, &Force, &Stiffness, &Acc, &Power, &Torque, &P2W, &T2W;

// The block as the number text of the computing layer takes it.
Units::UnitBlock CalcBlock(DisplayQuantity q);
// A value in a quantity's display unit: value x factor, rounded half to even
// to the block's digits (or to `decimals` where given), then the suffix.
QString Shown(DisplayQuantity q, double internalValue);
QString Shown(DisplayQuantity q, double internalValue, int decimals);

// Start values, as the program starts with them.
void SetStartOptions();
void SetStartUnits();
void SetStartGridSteps();

// The twelve names tables take their English defaults (index 0 first).
void SetEnglishUnitNames();

// Pushes the current options and units into the options window: selects each
// quantity's unit in its list (running its handler), sets the switches (running
// a switch's handler where the control changes) and the grid-step sliders.
// Does nothing while the program is loading.
void ApplyOptionsToPanel();

}  // namespace OptionsStuff
