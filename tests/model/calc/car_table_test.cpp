/*
 * Pins the built-in car data to known values and checks rules that hold across the table, then
 * does the same for the acceleration targets and the tyre geometry. A row number ties the lookups
 * together: BuiltInCar turns it into a preset indexed by CarField, BuiltInCarName into a name, and
 * FindBuiltInCar leads from the name back to the row. Some tests pick out exceptional cars by name
 * and others by row number, so renaming or moving a car affects both kinds. The tests share only
 * constant data and can run in any order.
 */
#include "model/calc/car_table.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <set>
#include <string>

using namespace CarTable;

namespace {

// One expected table entry. The value is a float, so a decimal such as 0.561 is already rounded to
// single precision before the exact comparison.
struct Cell {
  // Zero-based, and also used as a bit number in CellsOfEveryCar, so it must stay below
  // kBuiltInCars: std::bitset::set throws std::out_of_range beyond that.
  int row;
  CarField field;
  float value;
};

// Several cells of every car; together they touch every field.
const Cell kCells[] = {
    {0, F_Power, 41.0f}, {0, F_Gears, 4.0f}, {0, F_FWheelSize, 12.0f}, {0, F_RTrack, 1.22f},
    {0, F_UnsprungMass, 34.857f}, {0, F_RPressureMax, 273.0f},

    {1, F_PowerRPM, 7033.0f}, {1, F_Dist, 0.561f}, {1, F_FTyreWidth, 185.0f},
    {1, F_ReverseRatio, 7.5f}, {1, F_FPressureMin, 126.0f}, {1, F_Wheelbase, 2.333f},

    {2, F_Torque, 186.4f}, {2, F_Cx, 0.38f}, {2, F_FTyreProfile, 0.55f},
    {2, F_RTyreWidth, 220.0f}, {2, F_DrivetrainEff, 0.82f}, {2, F_FPressureMax, 364.0f},

    {3, F_Power, 183.4f}, {3, F_TorqueRPM, 3920.0f}, {3, F_Mass, 1320.0f}, {3, F_FTrack, 1.605f},
    {3, F_RTyreProfile, 0.4f}, {3, F_RPressureMin, 137.0f},

    {4, F_Power, 174.5f}, {4, F_IdleRPM, 1000.0f}, {4, F_Drivetrain, 0.0f},
    {4, F_FTyreProfile, 0.35f}, {4, F_RWheelSize, 17.0f}, {4, F_FrontalArea, 2.01f},
    {4, F_Wheelbase, 2.62f},

    {5, F_Drivetrain, 2.0f}, {5, F_Dist, 0.543f}, {5, F_RTrack, 1.595f},
    {5, F_UnsprungMass, 61.063f}, {5, F_DrivetrainEff, 0.75f}, {5, F_ReverseRatio, 5.6f},

    {6, F_Power, 104.6f}, {6, F_Gears, 6.0f}, {6, F_FTyreProfile, 0.6f}, {6, F_RTyreWidth, 205.0f},
    {6, F_ReverseRatio, 3.35f}, {6, F_FPressureMin, 81.0f}, {6, F_BodyCl, 0.0f},

    {7, F_PowerRPM, 8429.0f}, {7, F_Mass, 624.0f}, {7, F_FTrack, 1.367f},
    {7, F_RTyreProfile, 0.45f}, {7, F_DrivetrainEff, 0.79f}, {7, F_RPressureMax, 228.0f},

    {8, F_Torque, 360.0f}, {8, F_TorqueRPM, 3500.0f}, {8, F_Dist, 0.408f}, {8, F_Cx, 0.34f},
    {8, F_FWheelSize, 17.0f}, {8, F_Wheelbase, 2.374f}, {8, F_UnsprungMass, 63.773f},

    {9, F_Power, 269.0f}, {9, F_Mass, 1483.0f}, {9, F_RTyreWidth, 295.0f},
    {9, F_RTyreProfile, 0.3f}, {9, F_RTrack, 1.52f}, {9, F_FrontalArea, 1.94f},
    {9, F_FPressureMax, 350.0f}, {9, F_RPressureMin, 137.0f},

    {10, F_PowerRPM, 8246.0f}, {10, F_IdleRPM, 1500.0f}, {10, F_FWheelSize, 11.0f},
    {10, F_RWheelSize, 11.0f}, {10, F_RTrack, 1.37f}, {10, F_UnsprungMass, 41.252f},
    {10, F_FrontalArea, 1.4f}, {10, F_RPressureMin, 56.0f},

    {11, F_Torque, 260.0f}, {11, F_TorqueRPM, 5139.0f}, {11, F_Gears, 6.0f}, {11, F_Dist, 0.582f},
    {11, F_FTyreProfile, 0.35f}, {11, F_ReverseRatio, 6.0f}, {11, F_FPressureMin, 102.0f},

    {12, F_Power, 48.0f}, {12, F_Mass, 298.0f}, {12, F_FTyreWidth, 178.0f}, {12, F_FTrack, 1.149f},
    {12, F_RTrack, 1.124f}, {12, F_Wheelbase, 1.769f}, {12, F_FrontalArea, 1.225f},
    {12, F_ReverseRatio, 1.0f}, {12, F_FPressureMax, 152.0f},

    {13, F_IdleRPM, 2000.0f}, {13, F_Cx, 0.2213f}, {13, F_RTyreWidth, 285.0f},
    {13, F_RTrack, 1.32f}, {13, F_Wheelbase, 2.645f}, {13, F_DrivetrainEff, 0.87f},
    {13, F_RPressureMax, 168.0f}, {13, F_UndertrayType, 1.0f}, {13, F_FrontWingType, 1.0f},
    {13, F_RearWingType, 1.0f},

    {14, F_PowerRPM, 9063.0f}, {14, F_Torque, 385.0f}, {14, F_TorqueRPM, 7424.0f},
    {14, F_Cx, 0.2594f}, {14, F_FTyreWidth, 275.0f}, {14, F_FTyreProfile, 0.55f},
    {14, F_RTyreWidth, 390.0f}, {14, F_Wheelbase, 3.0f}, {14, F_UnsprungMass, 79.198f},
    {14, F_DrivetrainEff, 0.88f}, {14, F_RPressureMin, 58.0f}, {14, F_RPressureMax, 176.0f},

    {15, F_Power, 537.0f}, {15, F_PowerRPM, 19076.0f}, {15, F_Torque, 284.0f},
    {15, F_TorqueRPM, 16817.0f}, {15, F_IdleRPM, 3500.0f}, {15, F_Mass, 636.0f},
    {15, F_Cx, 0.259f}, {15, F_Wheelbase, 3.11f}, {15, F_UnsprungMass, 81.47f},
    {15, F_DrivetrainEff, 0.9f}, {15, F_FPressureMin, 60.0f}, {15, F_FPressureMax, 180.0f},
    {15, F_UndertrayType, 3.0f}, {15, F_FrontWingType, 4.0f}, {15, F_RearWingType, 3.0f},

    {16, F_Torque, 627.0f}, {16, F_Drivetrain, 2.0f}, {16, F_Mass, 1227.0f}, {16, F_Dist, 0.559f},
    {16, F_FTrack, 1.55f}, {16, F_RTrack, 1.6f}, {16, F_UnsprungMass, 94.113f},
    {16, F_ReverseRatio, 3.5f}, {16, F_FrontWingType, 3.0f},

    {17, F_Drivetrain, 1.0f}, {17, F_Mass, 1207.0f}, {17, F_Dist, 0.525f},
    {17, F_FTyreProfile, 0.3f}, {17, F_RTyreProfile, 0.35f}, {17, F_FWheelSize, 19.0f},
    {17, F_RWheelSize, 18.0f}, {17, F_FTrack, 1.58f}, {17, F_Wheelbase, 2.453f},
    {17, F_UnsprungMass, 94.13f}, {17, F_ReverseRatio, 4.0f}, {17, F_UndertrayType, 2.0f},

    {18, F_PowerRPM, 8106.0f}, {18, F_Torque, 503.0f}, {18, F_TorqueRPM, 5267.0f},
    {18, F_Dist, 0.386f}, {18, F_FTyreWidth, 300.0f}, {18, F_RTyreWidth, 370.0f},
    {18, F_RTyreProfile, 0.3f}, {18, F_RTrack, 1.61f}, {18, F_Wheelbase, 2.373f},
    {18, F_UnsprungMass, 91.309f}, {18, F_ReverseRatio, 3.7f}, {18, F_FPressureMin, 71.0f},
    {18, F_RPressureMin, 81.0f}, {18, F_RearWingType, 2.0f},
};

}  // namespace

TEST(CarTable, CellsOfEveryCar) {
  // Coverage masks, one bit per field and one per car. They turn the completeness of kCells into
  // something the test can check.
  std::bitset<kCarFields> fields;
  std::bitset<kBuiltInCars> rows;
  for (const Cell& c : kCells) {
    EXPECT_EQ(BuiltInCar(c.row)[c.field], c.value) << "row " << c.row << " field " << c.field;
    fields.set(c.field);
    rows.set(c.row);
  }
  // A new field or car fails here until kCells has a cell for it. Removing cells can fail too:
  // F_BodyCl, for instance, is covered by a single entry, in row 6.
  EXPECT_TRUE(fields.all());
  EXPECT_TRUE(rows.all());
}

TEST(CarTable, NamesAreExactAndUnique) {
  // The position in this array is the row number, so the order matters as much as the spelling.
  // With too few names the tail would be null pointers, which match no real name.
  const char* expected[kBuiltInCars] = {
      "Mippa Mini",  "Nerra Sprint", "Valto Coupe",   "Valto Coupe Boost", "Ostra Boost",
      "Dorne Coupe", "Lumo Light",   "Lumo Heavy",    "Trackrun",          "Zenta Grand",
      "Mippa Racer", "Nerra Racer",  "Bolt Single",   "Strada Junior",     "Strada Senior",
      "Strada Premier", "Ostra Racer", "Valto Racer", "Zenta Racer"};
  std::set<std::string> seen;
  for (int row = 0; row < kBuiltInCars; ++row) {
    EXPECT_STREQ(BuiltInCarName(row), expected[row]);
    // The round trip also exposes duplicates, since one name cannot lead back to two different
    // rows.
    EXPECT_EQ(FindBuiltInCar(expected[row]), row);
    seen.insert(BuiltInCarName(row));
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kBuiltInCars));

  // Near misses must not match: wrong case, a trailing space, a missing last letter. "Valto Coupe
  // Boos" also begins with the complete name "Valto Coupe", so it rules out prefix matching in
  // both directions.
  EXPECT_EQ(FindBuiltInCar("nerra sprint"), -1);
  EXPECT_EQ(FindBuiltInCar("Nerra Sprint "), -1);
  EXPECT_EQ(FindBuiltInCar("Valto Coupe Boos"), -1);
  EXPECT_EQ(FindBuiltInCar(""), -1);
}

// FindBuiltInCar reports an unknown name as -1, so a failed lookup passed straight on to
// BuiltInCar yields zeros instead of a read outside the table. kBuiltInCars is the first index
// past the end.
TEST(CarTable, RowsOutsideTheTableGiveAnEmptyCar) {
  for (int row : {-1, kBuiltInCars, 1000}) {
    EXPECT_STREQ(BuiltInCarName(row), "");
    for (int f = 0; f < kCarFields; ++f) EXPECT_EQ(BuiltInCar(row)[f], 0.0f);
  }
}

TEST(CarTable, WholeFieldsHoldWholeValuesInRange) {
  // These fields are stored as floats but must hold integers. The wheel sizes, for example, are
  // cast to int16_t for CalcTyreGeometry, which would silently drop a fraction.
  const CarField whole[] = {F_IdleRPM,      F_Drivetrain,   F_Gears,        F_Mass,
                            F_FWheelSize,   F_RWheelSize,   F_FPressureMin, F_FPressureMax,
                            F_RPressureMin, F_RPressureMax, F_UndertrayType, F_FrontWingType,
                            F_RearWingType};
  for (int row = 0; row < kBuiltInCars; ++row) {
    const CarPreset& car = BuiltInCar(row);
    for (CarField f : whole) EXPECT_EQ(car[f], std::round(car[f])) << row << " " << f;
    EXPECT_GE(car[F_Gears], 4.0f) << row;
    EXPECT_LE(car[F_Gears], 6.0f) << row;
    // Strict, so the pressure range never collapses to a point; row 15 has 60 to 180 in front.
    EXPECT_LT(car[F_FPressureMin], car[F_FPressureMax]) << row;
    EXPECT_LT(car[F_RPressureMin], car[F_RPressureMax]) << row;
    EXPECT_EQ(car[F_BodyCl], 0.0f) << row;
    // A fraction with both ends excluded, such as 0.386 in row 18.
    EXPECT_GT(car[F_Dist], 0.0f) << row;
    EXPECT_LT(car[F_Dist], 1.0f) << row;
  }
}

TEST(CarTable, OnlyBoltSingleLacksAReverseGear) {
  for (int row = 0; row < kBuiltInCars; ++row) {
    // Comparing two booleans checks both directions: Bolt Single must have exactly 1, and no other
    // car may. The std::string makes this a comparison of text, not of pointers.
    EXPECT_EQ(BuiltInCar(row)[F_ReverseRatio] == 1.0f, std::string(BuiltInCarName(row)) == "Bolt Single")
        << BuiltInCarName(row);
  }
}

TEST(CarTable, DrivenWheels) {
  const std::set<std::string> awd = {"Dorne Coupe", "Ostra Racer"};
  const std::set<std::string> fwd = {"Mippa Mini", "Nerra Sprint", "Ostra Boost", "Mippa Racer",
                                     "Nerra Racer"};
  for (int row = 0; row < kBuiltInCars; ++row) {
    const std::string name = BuiltInCarName(row);
    // 2 stands for the awd set, 0 for the fwd set and 1 for the remaining cars. A misspelt name in
    // either set would fall through to 1 and fail against the table.
    const float expected = awd.count(name) ? 2.0f : fwd.count(name) ? 0.0f : 1.0f;
    EXPECT_EQ(BuiltInCar(row)[F_Drivetrain], expected) << name;
  }
}

TEST(CarTable, AeroDevicesOnlyOnTheLastSixCars) {
  for (int row = 0; row < kBuiltInCars; ++row) {
    const CarPreset& car = BuiltInCar(row);
    const float under = car[F_UndertrayType], front = car[F_FrontWingType], rear = car[F_RearWingType];
    // With 19 cars, the last six are rows 13 to 18. This limit and the 15 below are fixed numbers,
    // so inserting a car ahead of them means adjusting both.
    if (row < 13) {
      EXPECT_EQ(under + front + rear, 0.0f) << row;
    } else {
      EXPECT_GE(under, 1.0f) << row;
      EXPECT_GE(front, 1.0f) << row;
      EXPECT_GE(rear, 1.0f) << row;
    }
    // Holds in both directions: row 15 must have front wing type 4 and undertray type 3, and no
    // other row may have either.
    EXPECT_EQ(front == 4.0f, row == 15) << row;
    EXPECT_EQ(under == 3.0f, row == 15) << row;
    EXPECT_LE(under, 3.0f);
    EXPECT_LE(rear, 3.0f);
  }
}

TEST(CarTable, OnlyValtoRacerHasMixedRims) {
  for (int row = 0; row < kBuiltInCars; ++row) {
    const CarPreset& car = BuiltInCar(row);
    if (std::string(BuiltInCarName(row)) == "Valto Racer") {
      EXPECT_EQ(car[F_FWheelSize], 19.0f);
      EXPECT_EQ(car[F_RWheelSize], 18.0f);
    } else {
      EXPECT_EQ(car[F_FWheelSize], car[F_RWheelSize]) << BuiltInCarName(row);
    }
  }
}

// Columns 0 to 4 hold speeds and columns 5 and 6 distances. The stored figures are rounded, so 50
// km/h appears as 13.89 rather than 13.888...
TEST(CarTable, AccelTargetCells) {
  EXPECT_EQ(kAccelTargets[0][0], 15.0f);
  EXPECT_EQ(kAccelTargets[0][6], 1000.0f);
  EXPECT_EQ(kAccelTargets[1][0], 13.89f);
  EXPECT_EQ(kAccelTargets[1][4], 69.44f);
  EXPECT_EQ(kAccelTargets[2][2], 44.7f);
  EXPECT_EQ(kAccelTargets[2][5], 402.336f);
  EXPECT_EQ(kAccelTargets[2][6], 1609.34f);
  EXPECT_EQ(kAccelTargets[3][1], 30.87f);
  EXPECT_EQ(kAccelTargets[3][5], 463.0f);
  EXPECT_EQ(kAccelTargets[4][4], 76.2f);
  EXPECT_EQ(kAccelTargets[4][6], 1828.8f);
}

TEST(CarTable, AccelTargetsAreRoundValuesInTheirUnit) {
  // Metres per unit of speed and of distance, per row.
  const double speedUnit[5] = {1.0, 1 / 3.6, 0.44704, 1852.0 / 3600.0, 0.3048};
  // Given in the row's own unit and multiplied by speedUnit below; 60 in row 3 becomes 30.867 m/s,
  // stored as 30.87.
  const double speeds[5][5] = {{15, 30, 45, 60, 75},     {50, 100, 150, 200, 250},
                               {30, 60, 100, 125, 150},  {30, 60, 100, 125, 150},
                               {50, 100, 150, 200, 250}};
  // Already in metres, unlike the speeds, so no factor is applied: 304.8 is 1000 times 0.3048.
  const double distances[5][2] = {{500, 1000}, {500, 1000}, {402.336, 1609.344},
                                  {463, 1852}, {304.8, 1828.8}};
  // The tolerance of 0.006 leaves room for rounding to two decimals, at most 0.005, plus float
  // error. Row 2 comes close: 100 times 0.44704 is 44.704, while the table holds 44.7.
  for (int u = 0; u < 5; ++u) {
    for (int t = 0; t < 5; ++t)
      EXPECT_NEAR(kAccelTargets[u][t], speeds[u][t] * speedUnit[u], 0.006) << u << " " << t;
    for (int t = 0; t < 2; ++t)
      EXPECT_NEAR(kAccelTargets[u][5 + t], distances[u][t], 0.006) << u << " " << t;
  }
}

// The expected figures follow from a 185 mm width, a 0.5 profile and a 15 inch rim: the sidewall
// is 92.5 mm, and half the rim, 190.5 mm, brings the radius to 283 mm. Both axles expect the same
// result, so a mix-up between them would only show in the next test.
TEST(CarTable, NerraSprintTyreGeometry) {
  const CarPreset& car = BuiltInCar(FindBuiltInCar("Nerra Sprint"));
  const TyreGeometry g = CalcTyreGeometry(
      car[F_FTyreWidth], car[F_FTyreProfile], static_cast<int16_t>(car[F_FWheelSize]),
      car[F_RTyreWidth], car[F_RTyreProfile], static_cast<int16_t>(car[F_RWheelSize]));
  // The front pair carries double precision; the rear pair single.
  EXPECT_NEAR(g.fRadius, 0.283, 1e-15);
  // Float steps near 0.09 are several 1e-9 wide, so 1e-15 would catch a single precision step in
  // the front calculation.
  EXPECT_NEAR(g.fSidewall, 0.0925, 1e-15);
  EXPECT_NEAR(g.rRadius, 0.283f, 1e-7f);
  EXPECT_NEAR(g.rSidewall, 0.0925f, 1e-7f);
}

TEST(CarTable, TyreGeometryKeepsTheAxlesApart) {
  // "Valto Racer": 335/30 R19 in front, 335/35 R18 at the rear.
  const TyreGeometry g = CalcTyreGeometry(335.0f, 0.3f, 19, 335.0f, 0.35f, 18);
  // Worked in centimetres: twice the sidewall, 20.1, plus the rim, 48.26, is the diameter, and
  // dividing by 200 gives a radius of 0.3418 m. The rear comes to 0.34585 m despite its smaller
  // rim, so swapped axles would fail clearly. The tolerance is wider than above because 0.3f is
  // not exactly 0.3.
  EXPECT_NEAR(g.fRadius, (20.1 + 48.26) / 200.0, 1e-7);
  EXPECT_NEAR(g.fSidewall, 0.1005, 1e-7);
  EXPECT_NEAR(g.rRadius, (23.45f + 45.72f) / 200.0f, 1e-6f);
  EXPECT_NEAR(g.rSidewall, 0.11725f, 1e-6f);
}
