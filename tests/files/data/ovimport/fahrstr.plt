; Fahrstraßen, von Hand geschrieben für die Importtests
PultName: Bahnhofsvorfeld
PultProgJahr: 2019
PultProgTag: 45
PultProgZeit: 730
Fahrstraßenanzahl: 3
FS_Name: 1, Einfahrt Gleis 1
FS_Name: 2, Ausfahrt, Richtung Nord
FS_Name: 3, Block Süd
FS_Rückmeldeadressen: 1, 0, 12
FS_Rückmeldeadressen: 1, 1, 2
FS_Rückmeldeadressen: 1, 2, 15
FS_Rückmeldeadressen: 1, 3, 3
FS_Rückmeldeadressen: 1, 4, 7
FS_Rückmeldeadressen: 2, 0, 20
FS_Rückmeldeadressen: 2, 1, 3
FS_Rückmeldeadressen: 3, 0, 12
FS_Rückmeldeadressen: 3, 1, 3
FS_Rückmeldeadressen: 4, 9
Stellwerk: Nord
