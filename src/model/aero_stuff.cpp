#include "model/aero_stuff.h"

namespace AeroStuff {

bool UseFixedAeroSpeed = false;
float AirTemp = 0, AirDensity = 0;
int16_t FrontWingAngle = 0, RearWingAngle = 0;
float UndertrayCdA = 0, UndertrayClA = 0, UndertrayPos = 0;
float FrontWingCdA = 0, FrontWingClA = 0, FrontWingPos = 0;
float RearWingCdA = 0, RearWingClA = 0, RearWingPos = 0;
float TopSpeed = 0;
std::array<std::array<float, 2>, 7> AxleLoads{};
float FrontWheelForce = 0, RearWheelForce = 0;
float BodyDrag = 0, BodyLift = 0, UndertrayDrag = 0, UndertrayLift = 0, FrontWingDrag = 0, FrontWingLift = 0,
      RearWingDrag = 0, RearWingLift = 0, TotalDrag = 0, TotalLift = 0, RollingRes = 0, TotalFriction = 0;

}  // namespace AeroStuff
