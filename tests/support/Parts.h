#pragma once

// The shipped catalogue's parts by name (content/Details/), so a test says which part it
// places rather than which number. CatalogueContentTest checks each name against its entry.
namespace TestSupport::Parts {

inline constexpr int Body = 100;  // the default body, every look-up's fallback
inline constexpr int Wheel = 200;
inline constexpr int Simple = 201;
inline constexpr int People = 202;
inline constexpr int Massive = 203;
inline constexpr int FarAttack = 204;
inline constexpr int Block = 205;
inline constexpr int Shotgun = 206;
inline constexpr int Hydrant = 207;
inline constexpr int Drill = 208;
inline constexpr int Gatling = 209;
inline constexpr int JetEngine = 210;
inline constexpr int Ramp = 211;
inline constexpr int Rotor = 212;
inline constexpr int Plough = 213;
// The first construction set's driver: a People part held in place like a body.
inline constexpr int Driver = 250;

}  // namespace TestSupport::Parts
