// Everything a program of the magazine uses from the emulated PC.
#pragma once
#include "conio.h"
#include "dosio.h"
#include "int86.h"
#include "ports.h"
#include "program.h"
#include "video.h"
