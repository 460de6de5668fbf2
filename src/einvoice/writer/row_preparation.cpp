/*
 * Works on the row list in place, in passes whose order matters. The first pass moves
 * delivery-note references into the grid and remembers by row pointer which note each row follows.
 * The next ones drop or merge rows without value, carrying their text in two buffers until a row
 * with value takes it. Line numbers are counted last, on the rows that are left, so they match the
 * final list. A pass that removes rows reads the successor before touching the current row.
 */
#include "einvoice/writer/row_preparation.h"

#include "documents/store/row_codes.h"
#include "foundation/text/description_marks.h"

#include <unordered_map>
#include <vector>

namespace qo {

namespace {

// A price without quantity, or a quantity without price, counts as no value, but only while IVA3
// is 0; a row with another IVA3 is kept as a priced one.
bool SenzaValore(const ARTC* r) {
  return RigaSignificativa(r) && r->REC.IVA3 == 0 && (r->REC.QTA1 == 0 || r->REC.PRZ == 0);
}

// A "|" field: control characters dropped, "|" turned into a blank, "|" appended.
QString CampoBarra(const QString& testo) {
  QString r;
  for (QChar c : testo) {
    if (c.unicode() < 32) continue;
    // The bar ends a field, so one inside the text would split it in two.
    r += c == u'|' ? QChar(u' ') : c;
  }
  return r + QLatin1Char('|');
}

void Rimuovi(RigheDocumento& righe, ARTC* riga) {
  EliminaRiga(righe, riga);
}

}  // namespace

void PreparaRigheXml(RigheDocumento& righe, DatiFatturaElettronica& dati,
                     const OpzioniRigheXml& opzioni) {
  GrigliaFE& griglia = dati.StringGrid_218;
  // The delivery note each row belongs to (0: none).
  std::unordered_map<const ARTC*, int> ddtDellaRiga;
  int riferimenti = 0;
  for (ARTC* r = righe.Testa; r != nullptr;) {
    ARTC* successiva = r->Pasucc;
    QString data, numero;
    if (r->REC.CodArt.trimmed().isEmpty() && r->REC.PRZ == 0 && RigaSignificativa(r) &&
        LeggiRifDocumento(r->REC.DSCR, false, true, data, numero) == 1) {
      ++riferimenti;
      griglia.ImpostaCella(ColDdtNumero, riferimenti, numero);
      griglia.ImpostaCella(ColDdtData, riferimenti, data.left(10).trimmed());
      griglia.ImpostaCella(ColDdtLinee, riferimenti, QString());
      if (opzioni.eliminaRigaDdt)
        Rimuovi(righe, r);
      else
        ddtDellaRiga[r] = riferimenti;
    } else {
      // Rows before the first reference get 0, which the line lists skip.
      ddtDellaRiga[r] = riferimenti;
    }
    r = successiva;
  }

  if (riferimenti > 0) {
    dati.CheckBox_218 = true;
    for (ARTC* r = righe.Testa; r != nullptr;) {
      ARTC* successiva = r->Pasucc;
      if (!RigaSignificativa(r)) Rimuovi(righe, r);
      r = successiva;
    }
    // Entries left from an earlier filling would otherwise follow the new ones. With no reference
    // found the grid is not touched.
    for (int g = riferimenti + 1; g <= griglia.NumeroRighe(); ++g)
      for (int c = 1; c <= griglia.colonne; ++c) griglia.ImpostaCella(c, g, QString());
  }

  if (opzioni.righeSenzaValore == 2) {
    for (ARTC* r = righe.Testa; r != nullptr;) {
      ARTC* successiva = r->Pasucc;
      // Narrower than SenzaValore: a row with quantity 3 and price 0 stays.
      if (!RigaSignificativa(r) || (r->REC.QTA1 == 0 && r->REC.IVA3 == 0)) Rimuovi(righe, r);
      r = successiva;
    }
  }

  const int modo = opzioni.righeSenzaValore;
  bool qualcunaSenzaValore = false;
  for (const ARTC& r : righe) qualcunaSenzaValore = qualcunaSenzaValore || SenzaValore(&r);
  if ((modo == 0 || modo == 1) && qualcunaSenzaValore) {
    QString descrizione, note;
    ARTC* aperta = nullptr;
    ARTC* ultimaChiusa = nullptr;
    // Overwrites the row's description, so the row's own text must already be in the buffer.
    auto chiudi = [&](ARTC* r) {
      if (modo == 0) r->Note_FE = note;
      r->REC.DSCR = descrizione.trimmed();
      descrizione.clear();
      note.clear();
      ultimaChiusa = r;
    };
    for (ARTC* r = righe.Testa; r != nullptr;) {
      ARTC* successiva = r->Pasucc;
      const bool ultima = successiva == nullptr;
      bool rimuovere = false;
      if (SenzaValore(r)) {
        rimuovere = true;
        // Mode 0 sends rows with a quantity to the notes; other text joins the description.
        if (modo == 0 && r->REC.QTA1 != 0)
          note += CampoBarra(r->REC.DSCR);
        else
          descrizione += r->REC.DSCR + QLatin1Char(' ');
      } else {
        if (opzioni.righeSenzaValoreDopo && aperta != nullptr) {
          chiudi(aperta);
          aperta = nullptr;
        }
        if (!RigaSignificativa(r)) {
          rimuovere = true;
        } else {
          aperta = r;
          descrizione += r->REC.DSCR + QLatin1Char(' ');
          // With the text before its row, "Blue" then "Chair" closes at once as "Blue Chair"; with
          // the text after, "Chair" stays open until the next row with value and becomes "Chair
          // Blue".
          if (!opzioni.righeSenzaValoreDopo) {
            chiudi(aperta);
            aperta = nullptr;
          }
        }
      }
      if (ultima) {
        if (aperta != nullptr) {
          chiudi(aperta);
          aperta = nullptr;
        } else if (!descrizione.trimmed().isEmpty() || !note.trimmed().isEmpty()) {
          // The pending text goes to the last closed row; the last row then stays.
          rimuovere = false;
          if (ultimaChiusa != nullptr && ultimaChiusa != r) {
            ultimaChiusa->REC.DSCR = (ultimaChiusa->REC.DSCR + QLatin1Char(' ') + descrizione).trimmed();
            if (modo == 0)
              ultimaChiusa->Note_FE =
                  (ultimaChiusa->Note_FE + QLatin1Char(' ') + note).trimmed();
            descrizione.clear();
            note.clear();
          } else {
            chiudi(r);
          }
        }
      }
      if (rimuovere) Rimuovi(righe, r);
      r = successiva;
    }
  }

  if (riferimenti >= 2 && opzioni.lineeDdt) {
    std::vector<QString> linee(static_cast<std::size_t>(riferimenti) + 1);
    int numero = 0;
    // With references removed, two rows under the first note and one under the second give "1 2"
    // and "3".
    for (const ARTC& r : righe) {
      ++numero;
      const auto it = ddtDellaRiga.find(&r);
      const int ddt = it == ddtDellaRiga.end() ? 0 : it->second;
      if (ddt >= 1) linee[static_cast<std::size_t>(ddt)] += QString::number(numero) + QLatin1Char(' ');
    }
    for (int g = 1; g <= riferimenti; ++g)
      griglia.ImpostaCella(ColDdtLinee, g, linee[static_cast<std::size_t>(g)].trimmed());
  }
}

}  // namespace qo
