#pragma once

// Which commands of the summary window are shown and enabled: a rule over the window's state
// (mode, type, page, current row, settings) that returns the state of every command, so that
// the window only applies it and the rule is tested without a window.

#include <QString>

#include <functional>

namespace qo {

// What the rule reads. Pages: 1 "Documenti", 2 "Totali", 3 "Registro", 4 "Parametri /
// Calcola", 5 "Provvigione Agenti".
struct StatoComandiRiepilogo {
  int Tipo = 1;
  int Modo = 1;
  int AzioneFE = 0;
  int SottoModoFE = 0;
  bool Costruito = true;       // the columns are set up
  int Pagina = 1;              // the upper page in front
  bool RigaDentro = false;     // the current row lies between the header and the row count
  bool RigaConNumero = false;  // its "Progr." cell is a number above 0
  bool DettaglioAttivo = false;  // "Dettaglio" is the lower page in front
  bool PaginaRiBa = false;       // "Ricevute Bancarie" is shown
  bool Incassi = false;          // the collection columns are present
  bool SegniIncassoRiga = false;  // the row shows a collection mark, kind, date or amount
  bool FileFERiga = false;        // the row has an e-invoice file name
  bool Segno1Riga = false;        // the row's collected, paid or fulfilled mark is set
  // Settings: the system e-invoice options "alla Firma Digitale" and "all'Invio tramite pec",
  // and whether the signature and the dispatch steps are configured.
  bool FeFirma = false;
  bool FeInvioPec = false;
  bool FirmaConfigurata = false;
  bool InvioConfigurato = false;
  int ModoProvvigioni = 0;          // " Calcolo provvigione Agenti " (0 "no")
  bool CartellaDocumento = false;   // "Attiva cartella associata al singolo documento"
  int GestioneFasi = 0;             // "Gestire le fasi di lavorazione del documento"
  bool PiuSerie = false;            // more than one series letter chosen
  bool OrdinePersonalizzato = false;  // "Utilizza l'ordine personalizzato delle colonne"
};

// The state of the commands (true: visible, or enabled for the *Abilitato fields).
struct ComandiRiepilogo {
  // Row conditions: R a document row, V a valid row, G a document row outside the
  // e-invoice modes, H the same in modes 1 and 6.
  bool R = false, V = false, G = false, H = false;
  bool Button_Arch = false;
  bool ArchiviazioneFE1 = false;
  bool Button_pecSdi = false;
  bool Button_Comm = false;
  bool Button_InvArch = false;
  bool Button_SdI = false;
  bool Button_pec = false;
  bool Button_Firma = false;
  bool Button_RegInc = false;
  bool RegistraIncassoPagamento1 = false;
  bool Button_IncMult = false;
  bool Button_RiBa = false;
  bool Button_ModInc = false;
  bool Button_PNcont = false;
  bool Button_Fil = false;
  bool Button_AntXml = false;
  bool Button_StRiep = false;
  bool Button_OptCol = false;
  bool Button_Nuovo = false;  // "Nuovo doc." and the glyph button
  bool Button_VisDoc = false;
  bool Button_Cart = false;
  bool RadioButton_2cVis = false;
  bool Button_StDoc = false;
  bool Button_ScarDoc = false;
  bool RadioButton_2cSt = false;  // also "mail"
  bool RadioButton_2cPec = false;
  bool RadioButton_2cCont = false;
  bool RadioButton_2cAnt = false;
  bool Label_2clic = false;
  bool Button_Rivis = false;
  bool GroupBox_Fasi = false;
  bool Label_Fasi = false;
  bool Button_Fasia = false;
  bool Button_Fasib = false;
  bool Button_Trova = false;  // "Trova", its follow-up, "Ordina" and "Inverti"
  bool Button_Ev = false;
  bool Button_Tr = false;  // also its "Auto" box
  bool GroupBox_Trasf = false;
  bool Button_Agenti = false;  // also "tutti"
  bool Button_Map = false;
  bool Button_Blocca = false;  // also the party and statement buttons
  bool Button_Nasc = false;
  bool Button_Raggr = false;
  bool Panel_ClOrd = false;
  bool Cancellagliaggiornamenti1 = false;
  bool Cancellagliaggiornamentiditutti1 = false;
  // Enabled states.
  bool RegistraIncassoAbilitato = false;  // needs the row's collection mark blank too
  bool TuttiAbilitati = false;            // the "all documents" commands
  bool Duplica1Abilitato = false;         // also the transfer menus and "Cancella il documento"
  bool Duplica2Abilitato = false;         // also "Cancella tutti"
  bool ListeAbilitate = false;            // add / remove the current document in the lists
  bool Button_VisSelzRiBaAbilitato = false;
};

ComandiRiepilogo CalcolaComandiRiepilogo(const StatoComandiRiepilogo& s);

// The phase label under the grid for a row's phase cell: the concluded mark says so; "t-f"
// gives the description of processing type t, " - " and that of phase f of type t; a phase
// alone ("f") is a phase of type 0. descrizione(n, codice) reads the description of a code in
// the processing-type table (n -1) or in the phase table of type n.
QString TestoEtichettaFasi(const QString& cella, int gestioneFasi,
                           const std::function<QString(int tabella, const QString& codice)>& descrizione);

}  // namespace qo
