/*
 * Unpacks a colour number whose lowest byte is red: 0xFF0000 gives blue.
 */
#include "platform/Colors.h"

QColor ColorFromPlatformValue(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}
