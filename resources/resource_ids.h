/* Resource numbers shared by the resource script and the Win32 backend. Plain C, so that
   windres reads it too. */
#ifndef QUELLIX_RESOURCE_IDS_H
#define QUELLIX_RESOURCE_IDS_H

#define IDI_QUELLIX 1        /* the program icon, also the notification icon */
#define IDC_HAND_POINTER 2   /* the pointing hand, 32 x 32, hot spot 12,4 */
#define IDB_HELP_BUTTON 101  /* 11 x 11 image buttons */
#define IDB_MINIMISE_BUTTON 102
#define IDB_CLOSE_BUTTON 103
#define IDB_ON_TOP 104       /* 16 x 16 */
#define IDB_WASTE_BIN 105    /* 16 x 16 */
/* A picture's drawing for 150 % is its number plus this. */
#define IDB_FOR_150 100
#define IDB_HELP_BUTTON_150 201  /* 16 x 16 */
#define IDB_MINIMISE_BUTTON_150 202
#define IDB_CLOSE_BUTTON_150 203
#define IDB_ON_TOP_150 204       /* 24 x 24 */
#define IDB_WASTE_BIN_150 205    /* 24 x 24 */

#endif
