/*
 * Creates the save file object and runs init() before handing it out.
 */
#include "VoiceZukanDM.h"

VoiceZukanDM::VoiceZukanDM() : SaveFileDM("VoiceZukanItem") {}

eng::RefPtr<VoiceZukanDM> VoiceZukanDM::create() {
    eng::RefPtr<VoiceZukanDM> file(new VoiceZukanDM());
    file->init();
    return file;
}
