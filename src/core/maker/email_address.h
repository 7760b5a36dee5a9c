#pragma once

#include <QString>

namespace bw {

// IsValidEmail: a deliberately simple shape check of a reply address (something@host.tld),
// not a full address grammar; the maker only needs somewhere to answer.
bool IsValidEmail(const QString &address);

} // namespace bw
