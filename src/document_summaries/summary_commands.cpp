/*
 * Decides which commands of the summary window are shown or enabled, and words the label for a
 * row's processing phase. Both functions work only from their arguments and touch no control: the
 * caller passes a snapshot of the window's state and applies the flags it gets back. Within
 * CalcolaComandiRiepilogo() many flags are built from earlier ones, so the order of the
 * assignments matters.
 */
#include "document_summaries/summary_commands.h"

#include "document_summaries/summary_options.h"

namespace qo {

// A flag moved above one it depends on would read a value not yet computed. Button_Arch, for
// instance, must precede Button_pec, and Button_pec must precede Button_RegInc.
ComandiRiepilogo CalcolaComandiRiepilogo(const StatoComandiRiepilogo& s) {
  ComandiRiepilogo c;
  const int m = s.Modo;
  const int t = s.Tipo;
  const bool tipoFE = t == 1 || t == 5;
  const bool vendita = t >= 1 && t <= 4;
  const bool modoFE = m == RiepilogoElettronici || m == RiepilogoDatiPec;
  const bool pagina1 = s.Pagina == 1;

  c.V = s.Costruito && pagina1 && s.RigaDentro && !modoFE;
  // R needs a row with a number but accepts the two electronic modes, while V refuses those modes
  // and does not ask for a number. G is R without the electronic modes, and H narrows G to two
  // modes.
  c.R = s.Costruito && pagina1 && s.RigaDentro && s.RigaConNumero;
  c.G = c.R && !modoFE;
  c.H = c.G && (m == RiepilogoDocumenti || m == RiepilogoContabilizzaFE);

  // The e-invoice commands.
  c.Button_Arch = c.R && s.SottoModoFE == 0 && s.DettaglioAttivo && m == RiepilogoElettronici;
  c.ArchiviazioneFE1 = c.R && tipoFE;
  c.Button_pecSdi = m == RiepilogoDatiPec && tipoFE;
  c.Button_Comm = m == RiepilogoElettronici && s.SottoModoFE == 1 && tipoFE;
  // SottoModoFE takes one value at a time, so at most one of the archive (0), Button_Comm (1),
  // Button_SdI (2) and Button_InvArch (3) commands is offered.
  c.Button_InvArch = m == RiepilogoElettronici && s.SottoModoFE == 3 && tipoFE;
  c.Button_SdI = m == RiepilogoElettronici && s.SottoModoFE == 2 && tipoFE;
  // Sending and signing are offered on the archiving list of sales invoices when the system
  // options ask for them, and the step is either the one the list was opened for or one the
  // user has configured.
  c.Button_pec = c.Button_Arch && t == 1 && s.FeInvioPec && s.SottoModoFE == 0 &&
                 (s.AzioneFE == 2 || s.InvioConfigurato);
  c.Button_Firma = c.Button_Arch && t == 1 && s.FeFirma && s.SottoModoFE == 0 &&
                   (s.AzioneFE == 1 || s.FirmaConfigurata);

  // Collections and payments.
  c.Button_RegInc = c.R && s.Incassi && m == RiepilogoIncassi && !c.Button_pec;
  // Wider than Button_RegInc: it is also offered in mode RiepilogoDocumenti.
  c.RegistraIncassoPagamento1 =
      c.R && s.Incassi && (m == RiepilogoIncassi || m == RiepilogoDocumenti);
  c.Button_IncMult = c.Button_RegInc;
  c.Button_RiBa = c.Button_RegInc && s.PaginaRiBa;
  c.Button_ModInc = c.R && s.Incassi && s.SegniIncassoRiga && !c.Button_Arch &&
                    m != RiepilogoElettronici && m != RiepilogoContabilizzaFE &&
                    m != RiepilogoDatiPec;
  c.Button_PNcont = !c.Button_Arch && m != RiepilogoElettronici &&
                    m != RiepilogoContabilizzaFE && m != RiepilogoDatiPec;
  c.Button_Fil = !c.Button_RegInc && !c.Button_pec && !c.Button_Arch && t == 1 && pagina1 &&
                 m == RiepilogoDocumenti;
  c.Button_AntXml = tipoFE &&
                    (m == RiepilogoDocumenti || m == RiepilogoElettronici || m == RiepilogoDatiPec) &&
                    pagina1 && s.FileFERiga;
  c.Button_StRiep = (s.Pagina == 1 || s.Pagina == 2 || s.Pagina == 4 || s.Pagina == 5) && !modoFE;
  // Printing and column options cover different pages: outside the electronic modes, page 3 has
  // Button_OptCol but not Button_StRiep, and page 4 the reverse.
  c.Button_OptCol = s.Pagina < 4;
  c.Button_Nuovo = c.Button_OptCol && m != RiepilogoContabilizzaFE;

  // The current document and the double-click choice.
  c.Button_VisDoc = c.G;
  c.Button_Cart = c.Button_VisDoc && s.CartellaDocumento;
  c.RadioButton_2cVis = c.Button_VisDoc && c.H;
  c.Button_StDoc = c.G;
  c.Button_ScarDoc = c.Button_StDoc && t == 1;
  c.RadioButton_2cSt = c.Button_StDoc && c.H;
  c.RadioButton_2cPec = c.RadioButton_2cSt && t == 1 && s.FeInvioPec;
  // Unlike the other double-click choices this one does not require H. For type 1 in mode
  // RiepilogoIncassi with a numbered row, it is therefore offered while RadioButton_2cVis and
  // RadioButton_2cSt are not.
  c.RadioButton_2cCont = c.Button_ScarDoc;
  c.RadioButton_2cAnt = c.Button_AntXml && c.H;
  // RadioButton_2cPec need not be listed, since it is never true without RadioButton_2cSt.
  c.Label_2clic =
      c.RadioButton_2cAnt || c.RadioButton_2cCont || c.RadioButton_2cVis || c.RadioButton_2cSt;
  c.Button_Rivis = pagina1 && !modoFE;

  // Processing phases, marks and the other row commands.
  c.GroupBox_Fasi = c.G && s.GestioneFasi > 0;
  c.Label_Fasi = c.GroupBox_Fasi && s.GestioneFasi != 3;
  // With a single series, GestioneFasi 1 gives both buttons and 2 gives Button_Fasia alone;
  // PiuSerie gives both whatever the value.
  c.Button_Fasia = s.PiuSerie || s.GestioneFasi == 1 || s.GestioneFasi == 2;
  c.Button_Fasib = s.PiuSerie || s.GestioneFasi == 1;
  c.Button_Trova = pagina1;
  c.Button_Ev = c.G && (t == 3 || t == 4 || t == 7);
  c.Button_Tr = c.G && (t == 2 || t == 3 || t == 4 || t == 6 || t == 7);
  c.GroupBox_Trasf = c.Button_Ev || c.Button_Tr;
  c.Button_Agenti = vendita && s.ModoProvvigioni > 0 && pagina1 && m == RiepilogoDocumenti;
  c.Button_Map = pagina1 && m == RiepilogoDocumenti;
  c.Button_Blocca = c.G;
  c.Button_Nasc = c.G && m != RiepilogoContabilizzaFE;
  c.Button_Raggr = pagina1 && m == RiepilogoDocumenti && !c.Button_Firma;
  c.Panel_ClOrd = s.OrdinePersonalizzato;

  // Enabled states.
  c.TuttiAbilitati = c.V;
  // The command for one document needs a numbered row (G), the one for the list only V. The two
  // Cancella flags below follow the same pair.
  c.Duplica1Abilitato = c.G && m == RiepilogoDocumenti;
  c.Duplica2Abilitato = c.V && m == RiepilogoDocumenti;
  c.ListeAbilitate = c.R;
  c.Button_VisSelzRiBaAbilitato = c.V && m != RiepilogoContabilizzaFE;
  c.Cancellagliaggiornamenti1 = c.Duplica1Abilitato && (t == 1 || t == 5 || t == 6);
  c.Cancellagliaggiornamentiditutti1 = c.Duplica2Abilitato && (t == 1 || t == 5 || t == 6);
  // Looks only at Incassi and the row's mark; whether row and mode allow the command is told by
  // RegistraIncassoPagamento1.
  c.RegistraIncassoAbilitato = s.Incassi && !s.Segno1Riga;
  return c;
}

// Turns a phase cell into readable text. "2-5" gives a space, the description of type 2 (asked for
// with table -1), " - " and the description of phase 5 in table 2; a plain "7" is looked up in
// table 0. An empty cell gives a single space without calling descrizione, which must otherwise be
// a callable function.
QString TestoEtichettaFasi(
    const QString& cella, int gestioneFasi,
    const std::function<QString(int tabella, const QString& codice)>& descrizione) {
  const QString testo = cella.trimmed();
  // Only the closing mark of the current gestioneFasi is recognised: with 3, a cell "Fx" is looked
  // up like an ordinary phase code.
  if (testo == (gestioneFasi == 3 ? QLatin1String("Lq") : QLatin1String("Fx")))
    return gestioneFasi == 3 ? QStringLiteral("<<< Provvigione Liquidata >>>")
                             : QStringLiteral("<<< Fasi di lavorazione concluse >>>");
  QString risultato = QStringLiteral(" ");
  const qsizetype trattino = testo.indexOf(u'-');
  int tipoLav = 0;
  QString fase = testo;
  if (trattino >= 0) {
    bool ok = false;
    tipoLav = testo.left(trattino).trimmed().toInt(&ok);
    // A prefix that is not a number, is missing or is negative counts as type 0: "A-5" drops the
    // prefix and looks up phase 5 in table 0.
    if (!ok || tipoLav < 0) tipoLav = 0;
    if (tipoLav > 0) risultato += descrizione(-1, QString::number(tipoLav)) + QStringLiteral(" - ");
    // Only the first dash separates, so "2-5-1" gives type 2 and phase "5-1".
    fase = testo.mid(trattino + 1).trimmed();
  }
  if (!fase.isEmpty()) risultato += descrizione(tipoLav, fase);
  return risultato;
}

}  // namespace qo
