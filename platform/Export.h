#pragma once
// Symbols of the shared platform library are visible to every deliverable; everything else in
// the tree is built with hidden visibility.
#define PLATFORM_API __attribute__((visibility("default")))
