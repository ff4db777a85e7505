#pragma once

#include <QList>
#include <QString>

// The writer's options for each kind of name, in the order the window shows them.

enum class EquipmentType { weapon, armor, accessory };
enum class ItemType { pill, herb, ore, material };
enum class Sex { man, woman, noLimit };
enum class PersonalType { chinese, western, japanese, role };
enum class PlaceType { chinese, western };

// The label of an option: the text of its chip.
QString label(EquipmentType type);
QString label(ItemType type);
QString label(Sex sex);
QString label(PersonalType type);
QString label(PlaceType type);

// Every value of an option enumeration, in declaration order.
template <typename T> QList<T> allValues();
template <> QList<EquipmentType> allValues<EquipmentType>();
template <> QList<ItemType> allValues<ItemType>();
template <> QList<Sex> allValues<Sex>();
template <> QList<PersonalType> allValues<PersonalType>();
template <> QList<PlaceType> allValues<PlaceType>();
