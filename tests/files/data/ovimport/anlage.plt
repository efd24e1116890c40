; Stellpult, von Hand geschrieben für die Importtests
/ Kommentar mit Schrägstrich
Version: 3
PultdimensionenX: 6
PultdimensionenY: 4
XY: 1, 1, 1, 0, 0, 0
XY: 2, 1, 101, 0, Weiche links
XY: 3, 1, 201, 0, 0
XY: 4, 2, 503, 1, 0
XY: 5, 2, 401, 0, 0
XY: 6, 3, 21, 0, 0
XY: 1, 4, 601, 0, 0
XY: 2, 4, 777, 0, 0
XY: 3, 3, 102, 0, 0
XY: 4, 4, 52, 0, 0
Gleisbild: Ende
