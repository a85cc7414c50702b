/*
 * Gives names to the string numbers of the data sheet's resource module: the formula functions'
 * names, then the messages, questions and captions of the column store, the sheet's editing, the
 * formula language and the data files. Nothing runs here, and some texts take values at run time,
 * noted beside their ids. The constants are grouped by use, but their numbers run across the
 * groups: 1310 belongs to editing, 1314 to the data files and 1315 to the formula language. No
 * number is used twice, so a new one must be checked against the whole list and not just its own
 * group.
 */
#pragma once

// Ids of the resource module ADELMO (the data sheet). The formula functions' names are binding:
// the formula parser matches what the user types against these strings.

#include "platform/resource_module.h"

namespace resource_ids::adelmo {

// The function names run from 1468 to 1551 with 1477 left out, then go on from 1562 in smaller
// runs. A loop over 1468 to 1574 would also pick up messages, such as kNoSuchFunction 1553 and
// kZeroDeviation 1572, and treat them as function names.
inline constexpr platform::StringId kFunctionAbs{1468};
inline constexpr platform::StringId kFunctionTruncate{1469};
inline constexpr platform::StringId kFunctionRound{1470};
inline constexpr platform::StringId kFunctionFact{1471};
inline constexpr platform::StringId kFunctionSqrt{1472};
inline constexpr platform::StringId kFunctionLog10{1473};
inline constexpr platform::StringId kFunctionLog{1474};
inline constexpr platform::StringId kFunctionExp{1475};
inline constexpr platform::StringId kFunctionExp10{1476};
inline constexpr platform::StringId kFunctionDiff{1478};
// Two runs of six in the same order: a name ending in r has the number of its plain form plus 6,
// so Sin 1479 goes with Sinr 1485 and Atan 1484 with Atanr 1490.
inline constexpr platform::StringId kFunctionSin{1479};
inline constexpr platform::StringId kFunctionAsin{1480};
inline constexpr platform::StringId kFunctionCos{1481};
inline constexpr platform::StringId kFunctionAcos{1482};
inline constexpr platform::StringId kFunctionTan{1483};
inline constexpr platform::StringId kFunctionAtan{1484};
inline constexpr platform::StringId kFunctionSinr{1485};
inline constexpr platform::StringId kFunctionAsinr{1486};
inline constexpr platform::StringId kFunctionCosr{1487};
inline constexpr platform::StringId kFunctionAcosr{1488};
inline constexpr platform::StringId kFunctionTanr{1489};
inline constexpr platform::StringId kFunctionAtanr{1490};
inline constexpr platform::StringId kFunctionAvg{1491};
inline constexpr platform::StringId kFunctionMax{1492};
inline constexpr platform::StringId kFunctionQ25{1493};
inline constexpr platform::StringId kFunctionSd{1494};
inline constexpr platform::StringId kFunctionSum{1495};
inline constexpr platform::StringId kFunctionGeomean{1496};
inline constexpr platform::StringId kFunctionMedian{1497};
inline constexpr platform::StringId kFunctionQ75{1498};
inline constexpr platform::StringId kFunctionSerror{1499};
inline constexpr platform::StringId kFunctionVariance{1500};
inline constexpr platform::StringId kFunctionIqr{1501};
inline constexpr platform::StringId kFunctionMin{1502};
inline constexpr platform::StringId kFunctionRange{1503};
// Skurt 1504 and Kurtosis 1506 are two functions, as are Skewness 1508 and Sskew 1509. The close
// names are easy to swap, and the compiler would not notice.
inline constexpr platform::StringId kFunctionSkurt{1504};
inline constexpr platform::StringId kFunctionSize{1505};
inline constexpr platform::StringId kFunctionKurtosis{1506};
inline constexpr platform::StringId kFunctionMode{1507};
inline constexpr platform::StringId kFunctionSkewness{1508};
inline constexpr platform::StringId kFunctionSskew{1509};
inline constexpr platform::StringId kFunctionCv{1510};
inline constexpr platform::StringId kFunctionStripblanks{1511};
inline constexpr platform::StringId kFunctionFirst{1512};
inline constexpr platform::StringId kFunctionLast{1513};
inline constexpr platform::StringId kFunctionRandom{1514};
inline constexpr platform::StringId kFunctionRecode{1515};
inline constexpr platform::StringId kFunctionSdiff{1516};
inline constexpr platform::StringId kFunctionMdiff{1517};
inline constexpr platform::StringId kFunctionLag{1518};
inline constexpr platform::StringId kFunctionSelect{1519};
inline constexpr platform::StringId kFunctionPercentile{1520};
// Five distribution names have their Inv partner at the next number: Student 1521 and 1522,
// Chisquare 1523 and 1524, Normal 1539 and 1540, Snedecor 1541 and 1542, Beta 1543 and 1544.
inline constexpr platform::StringId kFunctionStudent{1521};
inline constexpr platform::StringId kFunctionInvstudent{1522};
inline constexpr platform::StringId kFunctionChisquare{1523};
inline constexpr platform::StringId kFunctionInvchisquare{1524};
inline constexpr platform::StringId kFunctionDrop{1525};
inline constexpr platform::StringId kFunctionTake{1526};
inline constexpr platform::StringId kFunctionDroplast{1527};
inline constexpr platform::StringId kFunctionTakelast{1528};
inline constexpr platform::StringId kFunctionReshape{1529};
inline constexpr platform::StringId kFunctionRep{1530};
inline constexpr platform::StringId kFunctionCompress{1531};
inline constexpr platform::StringId kFunctionJoin{1532};
inline constexpr platform::StringId kFunctionCell{1533};
inline constexpr platform::StringId kFunctionJuxtapose{1534};
inline constexpr platform::StringId kFunctionFirstrows{1535};
inline constexpr platform::StringId kFunctionLastrows{1536};
inline constexpr platform::StringId kFunctionRexponential{1537};
inline constexpr platform::StringId kFunctionRows{1538};
inline constexpr platform::StringId kFunctionNormal{1539};
inline constexpr platform::StringId kFunctionInvnormal{1540};
inline constexpr platform::StringId kFunctionSnedecor{1541};
inline constexpr platform::StringId kFunctionInvsnedecor{1542};
inline constexpr platform::StringId kFunctionBeta{1543};
inline constexpr platform::StringId kFunctionInvbeta{1544};
inline constexpr platform::StringId kFunctionCount{1545};
inline constexpr platform::StringId kFunctionRnormal{1546};
inline constexpr platform::StringId kFunctionRuniform{1547};
inline constexpr platform::StringId kFunctionRinteger{1548};
inline constexpr platform::StringId kFunctionRweibull{1549};
inline constexpr platform::StringId kFunctionRgamma{1550};
inline constexpr platform::StringId kFunctionRlognormal{1551};
// The names leave their long run here because 1553 to 1560 hold formula messages. From this point
// neighbours need not be functions: 1563, right after this one, is the message kReplaceTypes.
inline constexpr platform::StringId kFunctionReplace{1562};
inline constexpr platform::StringId kFunctionRuntot{1567};
inline constexpr platform::StringId kFunctionStandardize{1568};
inline constexpr platform::StringId kFunctionDatenum{1569};
inline constexpr platform::StringId kFunctionJoin3{1570};
inline constexpr platform::StringId kFunctionJoin4{1571};
inline constexpr platform::StringId kFunctionRoundto{1573};
inline constexpr platform::StringId kFunctionRank{1574};

// Messages, questions and captions of the column store and the data access.
inline constexpr platform::StringId kOutOfMemory{1238};      // 1238 + cause for file errors 1 to 14
// Only the first and last file error have constants; the others are reached by adding the cause to
// 1238. Cause 1 gives 1239, cause 2 gives 1240 and cause 14 gives 1252, so these fourteen strings
// must stay consecutive and in the order of the causes. The cause has to be in range before the
// addition: 0 would give the out-of-memory text and 15 would give kResourceError.
inline constexpr platform::StringId kFileErrorFirst{1239};
inline constexpr platform::StringId kFileErrorLast{1252};
inline constexpr platform::StringId kResourceError{1253};
inline constexpr platform::StringId kOtherError{1254};
// Spreadsheets keep a date as a count of days from their own starting day, so the same count means
// another date in a program that counts from elsewhere. Taking one fixed offset from each value
// moves them over.
inline constexpr platform::StringId kSerialDayNumbers{1256};  // question: subtract the spreadsheet day offset?
inline constexpr platform::StringId kNoRoomForUndo{1305};     // question: go on without undo?
inline constexpr platform::StringId kCaption{1306};
inline constexpr platform::StringId kUntitledName{1309};
inline constexpr platform::StringId kTooManyColumns{1566};
// Questions before the sheet's changes would be dropped: a data file, an experiment file.
inline constexpr platform::StringId kAskSaveDataFile{1401};
// Far from its partner's 1401, so choosing between the two questions takes a branch on the kind of
// file, not an offset.
inline constexpr platform::StringId kAskSaveExperimentFile{1564};
// Typed cell texts that the column's type refuses.
inline constexpr platform::StringId kBadNumberText{1202};
// The refusals by cell type are not in one run: number 1202, date 1234, month 1235, time 1257,
// quarter 1258. The column's type must therefore be mapped to its message case by case.
inline constexpr platform::StringId kBadDateText{1234};
inline constexpr platform::StringId kBadMonthText{1235};
inline constexpr platform::StringId kBadTimeText{1257};
inline constexpr platform::StringId kBadQuarterText{1258};
// The sheet's editing: paste without text, a paste that does not fit, a file NewEdit could
// not name.
inline constexpr platform::StringId kNoClipboardText{1211};
inline constexpr platform::StringId kPasteTooWide{1213};
inline constexpr platform::StringId kNewEditUntitled{1310};

// Messages of the formula language: the parser, the evaluator, the functions and the
// expression exports.
inline constexpr platform::StringId kNumericResultCount{1315};    // %d values
inline constexpr platform::StringId kCharacterResultCount{1316};  // %d values
inline constexpr platform::StringId kResultValue{1317};           // %d position
inline constexpr platform::StringId kNeedsNumbers{1405};
// A counted sequence with step 0 never moves, and one whose step points away from its end never
// arrives: from 1 to 10 by -1 goes 1, 0, -1 and on. The zero step and the two directions each have
// their own text.
inline constexpr platform::StringId kCountStepZero{1406};
inline constexpr platform::StringId kCountStepUpward{1407};
inline constexpr platform::StringId kCountStepDownward{1408};
// The limit is filled in as a value, so the text stays right when the limit changes.
// kModelTooManyValues 1579 is a separate text with no value noted.
inline constexpr platform::StringId kTooManyValues{1409};         // %d limit
// A formula that needs its own column, directly or through others, has no value to start from: A
// computed from B while B is computed from A would never finish.
inline constexpr platform::StringId kFormulaColumnCycle{1410};    // %s column
inline constexpr platform::StringId kUnbalancedParentheses{1411};
inline constexpr platform::StringId kSeasonalLag{1412};
inline constexpr platform::StringId kNotOneResult{1413};
inline constexpr platform::StringId kComparedTypes{1414};
// A function and its type message are not a fixed distance apart: drop is 1525 and its message
// 1418, 107 lower, while lag is 1518 and its message 1417, 101 lower. Each function has to name
// its message itself.
inline constexpr platform::StringId kStripBlanksType{1415};
inline constexpr platform::StringId kJuxtaposeType{1416};
inline constexpr platform::StringId kLagType{1417};
inline constexpr platform::StringId kDropType{1418};
inline constexpr platform::StringId kTakeType{1419};
inline constexpr platform::StringId kDropLastType{1420};
inline constexpr platform::StringId kTakeLastType{1421};
inline constexpr platform::StringId kFirstRowsType{1422};
inline constexpr platform::StringId kLastRowsType{1423};
inline constexpr platform::StringId kSelectType{1424};
inline constexpr platform::StringId kJoinType{1425};
inline constexpr platform::StringId kCompressType{1426};
inline constexpr platform::StringId kCellType{1427};
inline constexpr platform::StringId kRepType{1428};
inline constexpr platform::StringId kDiffType{1429};
inline constexpr platform::StringId kSeasonalDiffType{1430};
inline constexpr platform::StringId kMultipleDiffType{1431};
inline constexpr platform::StringId kReshapeType{1432};
inline constexpr platform::StringId kPercentileType{1433};
inline constexpr platform::StringId kUnavailableFunction{1434};  // %s function
// The domain messages answer arguments for which a function has no real value. The edges differ: a
// logarithm needs a value above 0, while a square root accepts 0 itself.
inline constexpr platform::StringId kLogDomain{1436};
inline constexpr platform::StringId kLog10Domain{1437};
inline constexpr platform::StringId kSqrtDomain{1438};
inline constexpr platform::StringId kFactDomain{1439};
inline constexpr platform::StringId kExpressionTooLong{1440};     // %d limit
inline constexpr platform::StringId kDivisionByZero{1441};
// The Student pair has one message here, for the inverse; the chi-square, normal, Snedecor and
// beta pairs have two each.
inline constexpr platform::StringId kInvStudentDomain{1442};
inline constexpr platform::StringId kChiSquareDomain{1443};
inline constexpr platform::StringId kInvChiSquareDomain{1444};
inline constexpr platform::StringId kNormalDomain{1446};
inline constexpr platform::StringId kInvNormalDomain{1447};
inline constexpr platform::StringId kSnedecorDomain{1448};
inline constexpr platform::StringId kInvSnedecorDomain{1449};
inline constexpr platform::StringId kBetaDomain{1450};
inline constexpr platform::StringId kInvBetaDomain{1451};
inline constexpr platform::StringId kAsinDomain{1454};
inline constexpr platform::StringId kAcosDomain{1455};
inline constexpr platform::StringId kRowsType{1456};
inline constexpr platform::StringId kTooFewOperands{1457};        // %s operator
inline constexpr platform::StringId kFirstType{1458};
inline constexpr platform::StringId kRandomType{1459};
inline constexpr platform::StringId kRnormalType{1460};
inline constexpr platform::StringId kRuniformType{1461};
inline constexpr platform::StringId kRintegerType{1462};
inline constexpr platform::StringId kRexponentialType{1463};
inline constexpr platform::StringId kRweibullType{1464};
inline constexpr platform::StringId kRgammaType{1465};
inline constexpr platform::StringId kRlognormalType{1466};
// The last number before the function names start at 1468, so this run of messages cannot grow.
// Further formula messages stand from 1553 on.
inline constexpr platform::StringId kLastType{1467};
inline constexpr platform::StringId kNoSuchFunction{1553};        // %s name
inline constexpr platform::StringId kNoSuchName{1554};            // %s name
inline constexpr platform::StringId kAsinrDomain{1555};
inline constexpr platform::StringId kAcosrDomain{1556};
inline constexpr platform::StringId kTanDomain{1557};
inline constexpr platform::StringId kExpDomain{1558};
// A negative base with a fractional exponent has no real result: -8 to the power 0.5, for example.
inline constexpr platform::StringId kPowerDomain{1559};
inline constexpr platform::StringId kExp10Domain{1560};
inline constexpr platform::StringId kReplaceTypes{1563};
inline constexpr platform::StringId kZeroDeviation{1572};
inline constexpr platform::StringId kRoundToType{1575};
inline constexpr platform::StringId kNegativeDecimals{1576};
inline constexpr platform::StringId kRankType{1577};
inline constexpr platform::StringId kModelNeedsNumbers{1578};
inline constexpr platform::StringId kModelTooManyValues{1579};
inline constexpr platform::StringId kUnmatchedQuotes{1611};
inline constexpr platform::StringId kSeparatorWithoutArgument{1612}; // %s the separator
inline constexpr platform::StringId kResultTooLarge{1613};

// Messages and questions of the data files: opening, combining, saving and importing.
inline constexpr platform::StringId kNoImportMemory{1200};
inline constexpr platform::StringId kCombineNotOpened{1203};
inline constexpr platform::StringId kNotReadable{1204};
inline constexpr platform::StringId kNotLmfFile{1205};
inline constexpr platform::StringId kNoColumns{1206};
// Two separate ways for replacing a file to fail. If the old file cannot be deleted it is still
// there; if the new one cannot be renamed, its data lies under another name.
inline constexpr platform::StringId kOldFileNotDeleted{1214};
inline constexpr platform::StringId kNewFileNotRenamed{1215};
inline constexpr platform::StringId kCompanionNotDeleted{1216};
inline constexpr platform::StringId kImportTooManyColumns{1229};
// The workbook, dBase and Lotus imports and their option dialogs.
inline constexpr platform::StringId kTooManyWidths{1219};
// A column width of 0 or less would take no characters from a line, so each width has to be at
// least 1.
inline constexpr platform::StringId kWidthNotPositive{1220};
inline constexpr platform::StringId kNoWidths{1221};
inline constexpr platform::StringId kImportNoColumnsFound{1230};
inline constexpr platform::StringId kImportCutShort{1614};
inline constexpr platform::StringId kImportVersionNotRead{1615};
inline constexpr platform::StringId kImportNewerWorkbook{1616};
inline constexpr platform::StringId kImportDamaged{1617};
inline constexpr platform::StringId kLotusOptionsCaption{1307};
inline constexpr platform::StringId kDifOptionsCaption{1308};
inline constexpr platform::StringId kWorkbookOptionsCaption{1322};
inline constexpr platform::StringId kObjectsFlattened{1231};
inline constexpr platform::StringId kBadOwnHeader{1232};
inline constexpr platform::StringId kCannotSaveKind{1233};
inline constexpr platform::StringId kImportFailed{1236};
inline constexpr platform::StringId kOpenFailed{1237};        // %s: the path
inline constexpr platform::StringId kNamesClash{1255};        // question: combine clashing columns?
inline constexpr platform::StringId kSaveFailed{1268};
inline constexpr platform::StringId kNamesChanged{1300};
inline constexpr platform::StringId kNotDataFile{1314};
inline constexpr platform::StringId kNotTextEncoding{1590};   // the file is not text this program reads
inline constexpr platform::StringId kCharacterNotHeld{1591};  // %d: the line
inline constexpr platform::StringId kLineTooLong{1592};       // %d: the line, %d: the limit
inline constexpr platform::StringId kFieldCountDiffers{1593}; // %d line, %d fields, %d fields of the first line
inline constexpr platform::StringId kMatrixNotSaved{1594};
inline constexpr platform::StringId kClashingColumnsDropped{1595};  // %s: the names
inline constexpr platform::StringId kTooManyRows{1596};       // %d: the rows the sheet holds
inline constexpr platform::StringId kNoSuchFile{1597};        // %s: the path
inline constexpr platform::StringId kNoReadPermission{1598};  // %s: the path
inline constexpr platform::StringId kNoRows{1599};
inline constexpr platform::StringId kNotFiniteValues{1600};   // %s: the path
// The value is in megabytes, so a limit kept in bytes must be divided first: 268435456 bytes are
// passed as 256.
inline constexpr platform::StringId kFileTooLarge{1618};      // %d: the megabytes an import reads at most
// The row goes first as a number and the column second as text; the other way round, a number
// would stand where text is expected. 1619 is the highest number in this list.
inline constexpr platform::StringId kEndOfTextMarkInCell{1619}; // %d: the row, %s: the column

}  // namespace resource_ids::adelmo
