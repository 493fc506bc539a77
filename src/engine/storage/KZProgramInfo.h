// The program's own texts: its name and title, the second line of the about window and who
// made it.
#pragma once

namespace kv {

inline constexpr const char* kProgramName = "Kasvolo";
inline constexpr const char* AboutTitle = "Kasvolo Huishoudboekhouding";
inline constexpr const char* AboutLine = "Uw huishoudboekje op de computer";
inline constexpr const char* AuthorName = "Het Kasvolo team";

}  // namespace kv
