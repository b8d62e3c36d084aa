// The words the editor shows for level numbers: thing types, angles, flags, LineDef and
// Sector types, object kinds; and the drawing radius and colour of each thing type.
#pragma once

#include <cstdint>

const char *ThingName(int16_t type);
int16_t ThingRadius(int16_t type);
int16_t ThingColour(int16_t type);
const char *AngleName(int16_t degrees);
const char *WhenFlagsText(int16_t flags);
const char *ObjectTypeName(int16_t kind);
const char *ObjectKindName(int16_t kind);
const char *LineDefTypeShortName(int16_t type);
const char *LineDefTypeLongName(int16_t type);
const char *LineDefFlagsShortText(int16_t flags);
const char *LineDefFlagName(int16_t flags);
const char *SectorTypeShortName(int16_t type);
const char *SectorTypeLongName(int16_t type);
