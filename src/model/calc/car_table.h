#pragma once
// The car record and the fixed car data the program starts with: the 19
// built-in cars, the acceleration-test targets per speed unit, and the tyre
// geometry the car loader derives from a car's tyre sizes.
#include <cstdint>
#include <string_view>

namespace CarTable {

constexpr int kCarFields = 31;    // numbers in one car record
constexpr int kBuiltInCars = 19;  // rows of the built-in table
constexpr int kCustomSlots = 10;  // most custom presets the user can hold

// Positions of the fields in a car record, in record order.
enum CarField : int {
  F_Power = 0,        // peak engine power, kW
  F_PowerRPM,         // rpm at peak power
  F_Torque,           // peak engine torque, N m
  F_TorqueRPM,        // rpm at peak torque
  F_IdleRPM,          // idle rpm
  F_Drivetrain,       // 0 front-wheel, 1 rear-wheel, 2 all-wheel drive
  F_Gears,            // forward gears
  F_Mass,             // kg
  F_Dist,             // share of the weight on the front axle, 0 to 1
  F_Cx,               // body drag coefficient
  F_FTyreWidth,       // mm
  F_FTyreProfile,     // sidewall height / width
  F_FWheelSize,       // rim diameter, whole inches
  F_FTrack,           // m
  F_RTyreWidth,       // mm
  F_RTyreProfile,     // sidewall height / width
  F_RWheelSize,       // rim diameter, whole inches
  F_RTrack,           // m
  F_Wheelbase,        // m
  F_UnsprungMass,     // kg
  F_DrivetrainEff,    // fraction
  F_ReverseRatio,     // exactly 1: the car has no reverse gear to show
  F_FrontalArea,      // m^2
  F_BodyCl,           // body lift area, m^2
  F_FPressureMin,     // front pressure slider range, whole kPa
  F_FPressureMax,
  F_RPressureMin,     // rear pressure slider range, whole kPa
  F_RPressureMax,
  F_UndertrayType,    // 0 none, 1 to 3
  F_FrontWingType,    // 0 none, 1 to 4
  F_RearWingType,     // 0 none, 1 to 3
};
static_assert(F_RearWingType == kCarFields - 1);

// One car: 31 single-precision numbers in the order of CarField. Counts,
// codes and whole quantities are held as whole float values.
struct CarPreset {
  float v[kCarFields];

  constexpr float& operator[](int field) { return v[field]; }
  constexpr float operator[](int field) const { return v[field]; }
};

// Names of the built-in cars, in row order. Lookups compare them exactly.
inline constexpr const char* kBuiltInCarNames[kBuiltInCars] = {
    "Mippa Mini",          // 0
    "Nerra Sprint",        // 1
    "Valto Coupe",         // 2
    "Valto Coupe Boost",   // 3
    "Ostra Boost",         // 4
    "Dorne Coupe",         // 5
    "Lumo Light",          // 6
    "Lumo Heavy",          // 7
    "Trackrun",            // 8
    "Zenta Grand",         // 9
    "Mippa Racer",         // 10
    "Nerra Racer",         // 11
    "Bolt Single",         // 12
    "Strada Junior",       // 13
    "Strada Senior",       // 14
    "Strada Premier",      // 15
    "Ostra Racer",         // 16
    "Valto Racer",         // 17
    "Zenta Racer",         // 18
};

// The built-in cars, one record per row (same rows as kBuiltInCarNames).
// Each record lists its fields in groups: engine; drivetrain, gears, mass,
// balance, drag; front tyre and track; rear tyre, track and wheelbase;
// unsprung mass, efficiency, reverse, frontal area, body lift; pressure
// ranges; aerodynamic devices.
inline constexpr CarPreset kBuiltInCarData[kBuiltInCars] = {
    // 0: Mippa Mini
    {{
        41.0f, 5589.0f, 88.0f, 3009.0f, 1000.0f,
        0.0f, 4.0f, 683.0f, 0.573f, 0.4f,
        160.0f, 0.5f, 12.0f, 1.25f,
        160.0f, 0.5f, 12.0f, 1.22f, 2.02f,
        34.857f, 0.8f, 5.7f, 1.3f, 0.0f,
        102.0f, 304.0f, 91.0f, 273.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 1: Nerra Sprint
    {{
        86.0f, 7033.0f, 130.0f, 5456.0f, 1000.0f,
        0.0f, 5.0f, 1027.0f, 0.561f, 0.35f,
        185.0f, 0.5f, 15.0f, 1.38f,
        185.0f, 0.5f, 15.0f, 1.36f, 2.333f,
        50.573f, 0.8f, 7.5f, 1.83f, 0.0f,
        126.0f, 380.0f, 106.0f, 320.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 2: Valto Coupe
    {{
        104.5f, 6017.0f, 186.4f, 4531.0f, 1000.0f,
        1.0f, 5.0f, 1244.0f, 0.505f, 0.38f,
        185.0f, 0.55f, 16.0f, 1.56f,
        220.0f, 0.5f, 16.0f, 1.55f, 2.453f,
        60.123f, 0.82f, 3.6f, 1.84f, 0.0f,
        122.0f, 364.0f, 112.0f, 334.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 3: Valto Coupe Boost
    {{
        183.4f, 6021.0f, 345.0f, 3920.0f, 1000.0f,
        1.0f, 5.0f, 1320.0f, 0.504f, 0.38f,
        225.0f, 0.45f, 17.0f, 1.605f,
        245.0f, 0.4f, 17.0f, 1.6f, 2.453f,
        67.687f, 0.78f, 3.6f, 1.84f, 0.0f,
        126.0f, 380.0f, 137.0f, 411.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 4: Ostra Boost
    {{
        174.5f, 6365.0f, 305.0f, 4338.0f, 1000.0f,
        0.0f, 5.0f, 1237.0f, 0.555f, 0.35f,
        240.0f, 0.35f, 17.0f, 1.605f,
        240.0f, 0.35f, 17.0f, 1.605f, 2.62f,
        64.46f, 0.82f, 3.5f, 2.01f, 0.0f,
        112.0f, 334.0f, 112.0f, 334.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 5: Dorne Coupe
    {{
        181.0f, 6021.0f, 340.0f, 3886.0f, 1000.0f,
        2.0f, 5.0f, 1325.0f, 0.543f, 0.35f,
        215.0f, 0.4f, 17.0f, 1.605f,
        215.0f, 0.4f, 17.0f, 1.595f, 2.541f,
        61.063f, 0.75f, 5.6f, 2.0f, 0.0f,
        112.0f, 334.0f, 112.0f, 334.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 6: Lumo Light
    {{
        104.6f, 8212.0f, 131.0f, 6917.0f, 1000.0f,
        1.0f, 6.0f, 584.0f, 0.426f, 0.45f,
        195.0f, 0.6f, 13.0f, 1.35f,
        205.0f, 0.55f, 13.0f, 1.35f, 2.34f,
        51.797f, 0.83f, 3.35f, 1.47f, 0.0f,
        81.0f, 243.0f, 81.0f, 243.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 7: Lumo Heavy
    {{
        142.0f, 8429.0f, 173.0f, 7059.0f, 1000.0f,
        1.0f, 6.0f, 624.0f, 0.444f, 0.45f,
        205.0f, 0.5f, 15.0f, 1.367f,
        235.0f, 0.45f, 15.0f, 1.367f, 2.34f,
        57.93f, 0.79f, 3.6f, 1.47f, 0.0f,
        76.0f, 228.0f, 76.0f, 228.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 8: Trackrun
    {{
        183.0f, 5879.0f, 360.0f, 3500.0f, 1000.0f,
        1.0f, 5.0f, 885.0f, 0.408f, 0.34f,
        205.0f, 0.45f, 17.0f, 1.44f,
        225.0f, 0.45f, 17.0f, 1.44f, 2.374f,
        63.773f, 0.8f, 3.5f, 1.88f, 0.0f,
        112.0f, 334.0f, 112.0f, 334.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 9: Zenta Grand
    {{
        269.0f, 7588.0f, 392.0f, 5019.0f, 1000.0f,
        1.0f, 6.0f, 1483.0f, 0.398f, 0.34f,
        235.0f, 0.4f, 18.0f, 1.5f,
        295.0f, 0.3f, 18.0f, 1.52f, 2.373f,
        74.665f, 0.8f, 3.8f, 1.94f, 0.0f,
        116.0f, 350.0f, 137.0f, 411.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 10: Mippa Racer
    {{
        134.0f, 8246.0f, 178.0f, 5870.0f, 1500.0f,
        0.0f, 5.0f, 692.0f, 0.604f, 0.4f,
        215.0f, 0.45f, 11.0f, 1.42f,
        215.0f, 0.45f, 11.0f, 1.37f, 2.02f,
        41.252f, 0.82f, 5.7f, 1.4f, 0.0f,
        86.0f, 258.0f, 56.0f, 168.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 11: Nerra Racer
    {{
        172.0f, 7203.0f, 260.0f, 5139.0f, 1500.0f,
        0.0f, 6.0f, 936.0f, 0.582f, 0.35f,
        215.0f, 0.35f, 16.0f, 1.45f,
        215.0f, 0.35f, 16.0f, 1.44f, 2.333f,
        54.615f, 0.8f, 6.0f, 1.83f, 0.0f,
        102.0f, 304.0f, 76.0f, 228.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 12: Bolt Single
    {{
        48.0f, 7894.0f, 69.0f, 5071.0f, 1000.0f,
        1.0f, 6.0f, 298.0f, 0.438f, 0.4f,
        178.0f, 0.5f, 13.0f, 1.149f,
        178.0f, 0.5f, 13.0f, 1.124f, 1.769f,
        40.69f, 0.78f, 1.0f, 1.225f, 0.0f,
        50.0f, 152.0f, 50.0f, 152.0f,
        0.0f, 0.0f, 0.0f,
    }},
    // 13: Strada Junior
    {{
        142.0f, 7047.0f, 221.0f, 4983.0f, 2000.0f,
        1.0f, 6.0f, 574.0f, 0.471f, 0.2213f,
        225.0f, 0.5f, 13.0f, 1.44f,
        285.0f, 0.45f, 13.0f, 1.32f, 2.645f,
        59.321f, 0.87f, 4.0f, 1.5f, 0.0f,
        64.0f, 190.0f, 56.0f, 168.0f,
        1.0f, 1.0f, 1.0f,
    }},
    // 14: Strada Senior
    {{
        335.0f, 9063.0f, 385.0f, 7424.0f, 2000.0f,
        1.0f, 6.0f, 717.0f, 0.47f, 0.2594f,
        275.0f, 0.55f, 13.0f, 1.5f,
        390.0f, 0.4f, 13.0f, 1.39f, 3.0f,
        79.198f, 0.88f, 4.0f, 1.6f, 0.0f,
        71.0f, 213.0f, 58.0f, 176.0f,
        2.0f, 2.0f, 2.0f,
    }},
    // 15: Strada Premier
    {{
        537.0f, 19076.0f, 284.0f, 16817.0f, 3500.0f,
        1.0f, 6.0f, 636.0f, 0.477f, 0.259f,
        335.0f, 0.45f, 13.0f, 1.47f,
        375.0f, 0.4f, 13.0f, 1.41f, 3.11f,
        81.47f, 0.9f, 4.0f, 1.6f, 0.0f,
        60.0f, 180.0f, 60.0f, 180.0f,
        3.0f, 4.0f, 3.0f,
    }},
    // 16: Ostra Racer
    {{
        365.0f, 6278.0f, 627.0f, 4782.0f, 1500.0f,
        2.0f, 6.0f, 1227.0f, 0.559f, 0.2767f,
        335.0f, 0.35f, 18.0f, 1.55f,
        335.0f, 0.35f, 18.0f, 1.6f, 2.62f,
        94.113f, 0.78f, 3.5f, 1.8f, 0.0f,
        81.0f, 243.0f, 81.0f, 243.0f,
        2.0f, 3.0f, 2.0f,
    }},
    // 17: Valto Racer
    {{
        365.0f, 6278.0f, 627.0f, 4782.0f, 1500.0f,
        1.0f, 6.0f, 1207.0f, 0.525f, 0.2767f,
        335.0f, 0.3f, 19.0f, 1.58f,
        335.0f, 0.35f, 18.0f, 1.58f, 2.453f,
        94.13f, 0.87f, 4.0f, 1.8f, 0.0f,
        81.0f, 243.0f, 81.0f, 243.0f,
        2.0f, 3.0f, 2.0f,
    }},
    // 18: Zenta Racer
    {{
        365.0f, 8106.0f, 503.0f, 5267.0f, 1500.0f,
        1.0f, 6.0f, 1207.0f, 0.386f, 0.2767f,
        300.0f, 0.35f, 18.0f, 1.56f,
        370.0f, 0.3f, 18.0f, 1.61f, 2.373f,
        91.309f, 0.87f, 3.7f, 1.8f, 0.0f,
        71.0f, 213.0f, 81.0f, 243.0f,
        2.0f, 3.0f, 2.0f,
    }},
};

// Acceleration-test targets, one row per speed unit (0 m/s, 1 km/h, 2 mph,
// 3 knots, 4 ft/s): five speeds in m/s that are round values in that unit,
// then two distances in m.
inline constexpr float kAccelTargets[5][7] = {
    {15.0f, 30.0f, 45.0f, 60.0f, 75.0f, 500.0f, 1000.0f},
    {13.89f, 27.78f, 41.67f, 55.56f, 69.44f, 500.0f, 1000.0f},
    {13.41f, 26.82f, 44.7f, 55.88f, 67.06f, 402.336f, 1609.34f},
    {15.43f, 30.87f, 51.44f, 64.31f, 77.17f, 463.0f, 1852.0f},
    {15.24f, 30.48f, 45.72f, 60.96f, 76.2f, 304.8f, 1828.8f},
};

// The built-in car of a row; a row outside 0..18 gives an all-zero record.
const CarPreset& BuiltInCar(int row);

// The name of a built-in row; a row outside 0..18 gives "".
const char* BuiltInCarName(int row);

// The row whose name equals `name` exactly (case-sensitive), or -1.
int FindBuiltInCar(std::string_view name);

// Unloaded tyre radius and sidewall height of both axles, in m. The front
// pair is worked out in double precision, the rear pair in single.
struct TyreGeometry {
  double fRadius;
  double fSidewall;
  float rRadius;
  float rSidewall;
};

// Radius = (width x profile / 5 + rim x 2.54) / 100 / 2: both sidewalls in cm
// plus the rim diameter in cm give the diameter; the sidewall is the radius
// less the rim radius. Widths in mm, profiles as fractions, rims in inches.
TyreGeometry CalcTyreGeometry(float fWidth, float fProfile, int16_t fRim,
                              float rWidth, float rProfile, int16_t rRim);

}  // namespace CarTable
