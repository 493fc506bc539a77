// The Dutch names of months and weekdays the calendar and the date calculator show, whatever
// language the user's own settings name them in. Monday first.
#pragma once

#include <array>

namespace kv::detail {

inline constexpr std::array<const char*, 12> kMaandNamen = {"Januari", "Februari", "Maart",     "April",
                                                            "Mei",     "Juni",     "Juli",      "Augustus",
                                                            "September", "Oktober", "November", "December"};
inline constexpr std::array<const char*, 12> kKorteMaandNamen = {"Jan", "Feb", "Mrt", "Apr", "Mei", "Jun",
                                                                 "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
inline constexpr std::array<const char*, 7> kDagNamen = {"Maandag", "Dinsdag",  "Woensdag", "Donderdag",
                                                         "Vrijdag", "Zaterdag", "Zondag"};
inline constexpr std::array<const char*, 7> kKorteDagNamen = {"Ma", "Di", "Wo", "Do", "Vr", "Za", "Zo"};

}  // namespace kv::detail
