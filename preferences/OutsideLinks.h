#pragma once

#include <string_view>

namespace quillet {

// The maker's addresses outside the system, all in one place. They stand
// under the domains reserved for examples until the maker's own are known.
inline constexpr std::string_view kMakerTwitterHandle = "@quillet_example";
inline constexpr std::string_view kMakerEmailAddress = "quillet@example.com";
inline constexpr std::string_view kMakerWebSite = "https://www.example.com/quillet";
inline constexpr std::string_view kMakerDonationPage = "https://www.example.org/quillet/donate";

}  // namespace quillet
