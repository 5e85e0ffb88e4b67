/*
 * Holds the shared option state and turns internal values into text in the chosen display unit.
 * Shown builds its text from a CalcBlock copy made at each call, so a changed unit, factor or
 * digit count takes effect at the next call without further notice. The SetStart functions and
 * SetEnglishUnitNames each fill a separate part of the state and can run in any order.
 */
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

UnitBlock Blocks[Units::kQuantityCount];
// Each name is bound to an element by position, so this order has to follow DisplayQuantity;
// otherwise Speed and Block of the same quantity would reach different blocks.
UnitBlock &Speed = Blocks[0], &Distance = Blocks[1], &Area = Blocks[2], &Pressure = Blocks[3], &Mass = Blocks[4],
          &Force = Blocks[5], &Stiffness = Blocks[6], &Acc = Blocks[7], &Power = Blocks[8], &Torque = Blocks[9],
          &P2W = Blocks[10], &T2W = Blocks[11];

Units::UnitBlock CalcBlock(DisplayQuantity q) {
  const UnitBlock& b = Block(q);
  return Units::UnitBlock{b.Unit, b.Suffix.toStdString(), b.Decimals, b.Factor};
}

QString Shown(DisplayQuantity q, double internalValue) {
  return QString::fromStdString(Units::FormatValue(internalValue, CalcBlock(q)));
}

QString Shown(DisplayQuantity q, double internalValue, int decimals) {
  return QString::fromStdString(Units::FormatValue(internalValue, CalcBlock(q), decimals));
}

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
  for (DisplayQuantity q : Units::kAllQuantities) {
    const Units::UnitBlock d = Units::DefaultBlock(q);
    UnitBlock& b = Block(q);
    b.Unit = d.unit;
    b.Suffix = QString::fromStdString(d.suffix);
    b.Decimals = d.decimals;
    b.Factor = d.factor;
  }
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

void SetEnglishUnitNames() {
  for (DisplayQuantity q : Units::kAllQuantities) {
    QStringList& names = Block(q).UnitNames;
    // Emptied first so that a second call leaves one set of names instead of appending another.
    names.clear();
    for (const std::string& name : Units::DefaultUnitNames(q)) names << QString::fromStdString(name);
  }
}

}  // namespace OptionsStuff
