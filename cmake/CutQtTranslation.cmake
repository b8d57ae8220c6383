# SPDX-License-Identifier: GPL-3.0-or-later
# Cuts one of Qt's translations down to the contexts that the windows show:
#   cmake -DLCONVERT=... -DINPUT=qtbase_xx.qm -DOUTPUT=out.qm -DCONTEXTS=A,B,C
#         -P CutQtTranslation.cmake
# lconvert writes the whole file as a .ts, qt-contexts.awk keeps the contexts
# named, and lconvert compiles what is left.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${LCONVERT} -i ${INPUT} -o ${OUTPUT}-whole.ts COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND awk -v contexts=${CONTEXTS} -f ${CMAKE_CURRENT_LIST_DIR}/qt-contexts.awk
                        ${OUTPUT}-whole.ts
                OUTPUT_FILE ${OUTPUT}-cut.ts COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${LCONVERT} -i ${OUTPUT}-cut.ts -o ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${OUTPUT}-whole.ts ${OUTPUT}-cut.ts)
