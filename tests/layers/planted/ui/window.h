// A toolkit header for the planted rule to reach up to.
#pragma once
