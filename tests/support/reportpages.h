#pragma once
// A check every laid-out page report must pass, whatever it lists.
#include "print/report.h"
#include <gtest/gtest.h>

// Every text and frame lies inside the printable area, and no two texts of a page overlap.
inline void expectTidyPages(const print::ReportLayout& r) {
    const QRectF body(QPointF(0, 0), r.body());
    for (size_t p = 0; p < r.pages.size(); ++p) {
        const auto& texts = r.pages[p].texts;
        for (const auto& f : r.pages[p].frames) EXPECT_TRUE(body.contains(f.rect)) << "frame on page " << p;
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(body.contains(texts[i].rect)) << texts[i].text.toStdString() << " on page " << p;
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].rect.intersects(texts[j].rect))
                    << texts[i].text.toStdString() << " / " << texts[j].text.toStdString() << " on page " << p;
        }
    }
}
