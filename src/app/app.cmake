# Sources of src/app: start-up, the start window, user accounts, the wait window.
target_sources(memorin_gui PRIVATE
  src/app/TApplication.h src/app/TApplication.cpp
  src/app/TMemorinApp.h src/app/TMemorinApp.cpp
  src/app/TfrmCekaci.h src/app/TfrmCekaci.cpp
  src/app/TfrmPrihlaseni.h src/app/TfrmPrihlaseni.cpp
  src/app/TfrmPridatUzivatele.h src/app/TfrmPridatUzivatele.cpp
  src/app/TfrmPredaniKnih.h src/app/TfrmPredaniKnih.cpp
)
target_sources(memorin_core PRIVATE
  src/app/TUserDeletion.h src/app/TUserDeletion.cpp
)
