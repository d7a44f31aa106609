// Exported enum-name tables: the position of a name is its value.
#pragma once

#include <string>
#include <vector>

#include "dorvancore/dorvan_export.h"

// The tables are read through GetEnumIndex, which answers 0 both for the first entry and for a
// name not in the table, so an unknown name reads as the first value. All tables are const and
// declared extern with DORVAN_API, so every module links to the one exported definition.
DORVAN_API extern const std::vector<std::string> PickType;
DORVAN_API extern const std::vector<std::string> DisplayRatioNames;
DORVAN_API extern const std::vector<std::string> CustomFontStyleNames;
DORVAN_API extern const std::vector<std::string> SwitchingTypeNames;
DORVAN_API extern const std::vector<std::string> MoveTypeNames;
DORVAN_API extern const std::vector<std::string> HAlignmentNames;
DORVAN_API extern const std::vector<std::string> VAlignmentNames;
DORVAN_API extern const std::vector<std::string> MediaTypeNames;
DORVAN_API extern const std::vector<std::string> TopTypeNames;
DORVAN_API extern const std::vector<std::string> SubTypeNames;
DORVAN_API extern const std::vector<std::string> TemperatureUnitNames;
DORVAN_API extern const std::vector<std::string> EffectsAnimationNames;
DORVAN_API extern const std::vector<std::string> PlayPolicyNames;
DORVAN_API extern const std::vector<std::string> JobTypeNames;
DORVAN_API extern const std::vector<std::string> ExcutionTypeNames;
DORVAN_API extern const std::vector<std::string> PacketTypeNames;
DORVAN_API extern const std::vector<std::string> FoldOrientations;
DORVAN_API extern const std::vector<std::string> ModeNames;
DORVAN_API extern const std::vector<std::string> PickPolicyEnumNames;
DORVAN_API extern const std::vector<std::string> PageTypeEnumNames;
DORVAN_API extern const std::vector<std::string> RulesEnumNames;
DORVAN_API extern const std::vector<std::string> WidgetPickPolicyEnumNames;
DORVAN_API extern const std::vector<std::string> ConstraintType;
// Since a name's position is its value, a new name must go at the index equal to its number, and
// removing or reordering entries changes the value of every later name.
DORVAN_API extern const std::vector<std::string> SceneRulesType;

// Position of the last entry equal to name (exact bytes), or 0 when none is.
DORVAN_API int GetEnumIndex(const std::vector<std::string>& table, const std::string& name);
