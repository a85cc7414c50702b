#pragma once

// Ids of the data sheet's strings in its resource module ADELMO.

namespace gridell::strings {

inline constexpr int kOutOfMemory = 1238;          // and 1238 + cause for file errors 1 to 14
inline constexpr int kFileErrorLast = 1252;
inline constexpr int kResourceError = 1253;
inline constexpr int kOtherError = 1254;
inline constexpr int kSerialDayNumbers = 1256;     // question: subtract the spreadsheet day offset?
inline constexpr int kNoRoomForUndo = 1305;        // question: go on without undo?
inline constexpr int kCaption = 1306;
inline constexpr int kUntitledName = 1309;
inline constexpr int kTooManyColumns = 1566;

// Every id above, for the check that the resource module holds them all.
inline constexpr int kAllIds[] = {1238, 1239, 1240, 1241, 1242, 1243, 1244, 1245, 1246, 1247, 1248, 1249,
                                  1250, 1251, 1252, 1253, 1254, 1256, 1305, 1306, 1309, 1566};

}  // namespace gridell::strings
