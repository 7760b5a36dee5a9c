#pragma once

// BRANCHWISE_ADDRESS_SANITIZER is defined when the build runs under AddressSanitizer,
// with gcc or clang. The outline's pools then hand out plain heap blocks, one per
// request, so that a use after free or a read past the end is caught; a pool would
// hand the same memory out again unnoticed.
#if defined(__SANITIZE_ADDRESS__)
#define BRANCHWISE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRANCHWISE_ADDRESS_SANITIZER 1
#endif
#endif
