/*
 * Gives dialog controls fixed numbers as compile-time constants, grouped into entry fields with
 * their arrows, check boxes, edit fields, radio buttons and labels. The digit in a name is a rank
 * within its kind, not an offset: the numbers run in blocks with gaps, so code that walks a row of
 * controls needs the named constants or a table of them. No number occurs twice here, so controls
 * of different kinds can share one dialog. framework_ids.h takes this namespace in by a using
 * directive, where a name that resource_ids::analysis also declares would be ambiguous when used.
 */
#pragma once

// The controls the analysis modules' dialogs share by number, by kind in the order of the layout
// their templates follow: a module's table that serves several of its dialogs, or one dialog's
// rows of like controls, names its controls so. Each module's id header takes these in.

namespace resource_ids::layout {

// The input dialogs' entry fields, their arrow buttons and the Select field.
inline constexpr int kEntryField1 = 116;
// The entry fields have no common step: 116 is followed by 122, then 261, so a field's number
// cannot be computed from its rank.
inline constexpr int kEntryField2 = 122;
inline constexpr int kEntryField3 = 261;
inline constexpr int kEntryField4 = 265;
inline constexpr int kEntryField5 = 409;
inline constexpr int kEntryField6 = 671;
inline constexpr int kEntryField7 = 777;
inline constexpr int kEntryField8 = 783;
// The arrows are numbered apart from their fields, and there are six of them against eight fields;
// no fixed difference leads from a field to an arrow.
inline constexpr int kEntryArrow1 = 119;
inline constexpr int kEntryArrow2 = 120;
inline constexpr int kEntryArrow3 = 121;
inline constexpr int kEntryArrow4 = 244;
inline constexpr int kEntryArrow5 = 248;
inline constexpr int kEntryArrow6 = 249;
// Lies between kEntryField1 at 116 and framework_ids.h's Transform button at 118, so neither
// neighbouring number is free.
inline constexpr int kSelectField = 117;

// Check boxes.
inline constexpr int kCheck1 = 107;
inline constexpr int kCheck2 = 108;
inline constexpr int kCheck3 = 109;
inline constexpr int kCheck4 = 110;
inline constexpr int kCheck5 = 111;
inline constexpr int kCheck6 = 112;
inline constexpr int kCheck7 = 113;
// The second run starts here: ranks 8 to 19 are 120 plus the rank, while ranks 1 to 7 are 106 plus
// the rank. A loop from kCheck1 by adding 1 would reach 114 after kCheck7, which is
// framework_ids.h's column list.
inline constexpr int kCheck8 = 128;
inline constexpr int kCheck9 = 129;
inline constexpr int kCheck10 = 130;
inline constexpr int kCheck11 = 131;
inline constexpr int kCheck12 = 132;
inline constexpr int kCheck13 = 133;
inline constexpr int kCheck14 = 134;
inline constexpr int kCheck15 = 135;
inline constexpr int kCheck16 = 136;
inline constexpr int kCheck17 = 137;
inline constexpr int kCheck18 = 138;
inline constexpr int kCheck19 = 139;

// Edit fields.
inline constexpr int kEdit1 = 141;
// Ranks 1 to 10 are 140 plus the rank. The analysis bar's own fields also use 141 to 144, in a
// different dialog; a control number has to be unique within one dialog, not across them.
inline constexpr int kEdit2 = 142;
inline constexpr int kEdit3 = 143;
inline constexpr int kEdit4 = 144;
inline constexpr int kEdit5 = 145;
inline constexpr int kEdit6 = 146;
inline constexpr int kEdit7 = 147;
inline constexpr int kEdit8 = 148;
inline constexpr int kEdit9 = 149;
inline constexpr int kEdit10 = 150;
// kEdit11 and kEdit12 stand alone, outside the runs before and after them.
inline constexpr int kEdit11 = 253;
inline constexpr int kEdit12 = 313;
// Ranks 13 to 21 are 365 plus the rank, so kEdit21 is 386.
inline constexpr int kEdit13 = 378;
inline constexpr int kEdit14 = 379;
inline constexpr int kEdit15 = 380;
inline constexpr int kEdit16 = 381;
inline constexpr int kEdit17 = 382;
inline constexpr int kEdit18 = 383;
inline constexpr int kEdit19 = 384;
inline constexpr int kEdit20 = 385;
inline constexpr int kEdit21 = 386;
// The longest run: ranks 22 to 48 are 583 plus the rank, ending at 631.
inline constexpr int kEdit22 = 605;
inline constexpr int kEdit23 = 606;
inline constexpr int kEdit24 = 607;
inline constexpr int kEdit25 = 608;
inline constexpr int kEdit26 = 609;
inline constexpr int kEdit27 = 610;
inline constexpr int kEdit28 = 611;
inline constexpr int kEdit29 = 612;
inline constexpr int kEdit30 = 613;
inline constexpr int kEdit31 = 614;
inline constexpr int kEdit32 = 615;
inline constexpr int kEdit33 = 616;
inline constexpr int kEdit34 = 617;
inline constexpr int kEdit35 = 618;
inline constexpr int kEdit36 = 619;
inline constexpr int kEdit37 = 620;
inline constexpr int kEdit38 = 621;
inline constexpr int kEdit39 = 622;
inline constexpr int kEdit40 = 623;
inline constexpr int kEdit41 = 624;
inline constexpr int kEdit42 = 625;
inline constexpr int kEdit43 = 626;
inline constexpr int kEdit44 = 627;
inline constexpr int kEdit45 = 628;
inline constexpr int kEdit46 = 629;
inline constexpr int kEdit47 = 630;
inline constexpr int kEdit48 = 631;

// Radio buttons.
inline constexpr int kRadio1 = 176;
inline constexpr int kRadio2 = 177;
inline constexpr int kRadio3 = 178;
// 179 and 180 are skipped, so a range check from kRadio1 to kRadio5 would take in two numbers that
// are not radio buttons here.
inline constexpr int kRadio4 = 181;
inline constexpr int kRadio5 = 182;
inline constexpr int kRadio6 = 234;
inline constexpr int kRadio7 = 235;
inline constexpr int kRadio8 = 236;
inline constexpr int kRadio9 = 237;
inline constexpr int kRadio10 = 238;
inline constexpr int kRadio11 = 239;
inline constexpr int kRadio12 = 240;
// Ranks 13 to 21 are 485 plus the rank; the next run, from kRadio22, is 512 plus the rank.
inline constexpr int kRadio13 = 498;
inline constexpr int kRadio14 = 499;
inline constexpr int kRadio15 = 500;
inline constexpr int kRadio16 = 501;
inline constexpr int kRadio17 = 502;
inline constexpr int kRadio18 = 503;
inline constexpr int kRadio19 = 504;
inline constexpr int kRadio20 = 505;
inline constexpr int kRadio21 = 506;
inline constexpr int kRadio22 = 534;
inline constexpr int kRadio23 = 535;
inline constexpr int kRadio24 = 536;
inline constexpr int kRadio25 = 537;
inline constexpr int kRadio26 = 538;
inline constexpr int kRadio27 = 539;
inline constexpr int kRadio28 = 540;
inline constexpr int kRadio29 = 541;
inline constexpr int kRadio30 = 542;
inline constexpr int kRadio31 = 543;

// Labels and group boxes.
inline constexpr int kLabel1 = 306;
inline constexpr int kLabel2 = 307;
inline constexpr int kLabel3 = 372;
inline constexpr int kLabel4 = 373;
inline constexpr int kLabel5 = 374;
inline constexpr int kLabel6 = 443;
// Ranks 7 to 13 are 539 plus the rank, directly above the last radio run, which ends at 543.
inline constexpr int kLabel7 = 546;
inline constexpr int kLabel8 = 547;
inline constexpr int kLabel9 = 548;
inline constexpr int kLabel10 = 549;
inline constexpr int kLabel11 = 550;
inline constexpr int kLabel12 = 551;
inline constexpr int kLabel13 = 552;
inline constexpr int kLabel14 = 578;
inline constexpr int kLabel15 = 579;
inline constexpr int kLabel16 = 580;
inline constexpr int kLabel17 = 581;
// 582 is left out, so the offset changes from 564 for ranks 14 to 17 to 565 for ranks 18 to 22.
inline constexpr int kLabel18 = 583;
inline constexpr int kLabel19 = 584;
inline constexpr int kLabel20 = 585;
inline constexpr int kLabel21 = 586;
inline constexpr int kLabel22 = 587;
inline constexpr int kLabel23 = 644;
inline constexpr int kLabel24 = 645;
inline constexpr int kLabel25 = 646;
inline constexpr int kLabel26 = 647;
inline constexpr int kLabel27 = 648;
inline constexpr int kLabel28 = 649;
inline constexpr int kLabel29 = 650;
inline constexpr int kLabel30 = 651;
inline constexpr int kLabel31 = 652;
inline constexpr int kLabel32 = 653;
inline constexpr int kLabel33 = 654;
inline constexpr int kLabel34 = 655;
inline constexpr int kLabel35 = 656;
inline constexpr int kLabel36 = 657;

}  // namespace resource_ids::layout
