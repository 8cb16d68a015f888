#pragma once
// On a first start, the video-probe link of each arm and the default length unit come
// from the controller installation named by the environment variable VARSEN_DATA.
void ImportVarsenNetworkConfig();
