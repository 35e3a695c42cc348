#include "view/SetUpFullInterface.h"

#include "app/MainFrame.h"
#include "app/TremvikState.h"

void SetUpFullInterface(TremvikState& state, MainFrame& frame)
{
    if (state.bFullInterface)
        return;
    state.bFullInterface = true;
    frame.BuildFullInterface();
}
