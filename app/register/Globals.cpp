/*
 * Defines the shared settings: folders start empty, port slots switched off.
 */
#include "app/register/Globals.h"

std::string PathLib;
std::string PathBazaNet;
std::string PathBazaLoger;
bool ChangingWay = false;
bool ConnectCOM[kPortSlotCount] = {};
std::string ConnectCOM_Name[kPortSlotCount];
